#include "framework/mdi/MDIChild.h"
#include "framework/mdi/TitleBarIconStyle.h"

#include <QApplication>
#include <QMenu>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The style the application's wrappers stand in front of.
QStyle* Innermost(QStyle* style)
{
    while (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style;
}

QString BaseStyleName()
{
    return Innermost(QApplication::style())->name();
}

// The picture of a window's system menu entry "&Close".
QIcon CloseIcon(MDIChild& window)
{
    const QList<QAction*> actions = window.systemMenu()->actions();
    return actions.isEmpty() ? QIcon() : actions.last()->icon();
}

TEST(TitleBarIconStyleTest, WindowsShareTheTitleBarPicturesOfTheStyleInForce)
{
    const QString original = BaseStyleName();
    auto first = std::make_unique<MDIChild>();
    auto second = std::make_unique<MDIChild>();
    auto* kept = qobject_cast<TitleBarIconStyle*>(QApplication::style());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Innermost(kept)->name(), original);
    // One decoded picture for both windows, the one the style itself draws.
    const QIcon close = CloseIcon(*first);
    ASSERT_FALSE(close.isNull());
    EXPECT_EQ(CloseIcon(*second).cacheKey(), close.cacheKey());
    EXPECT_EQ(close.pixmap(16).toImage(),
              kept->baseStyle()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16).toImage());
    // A picture asked for with an option is the style's own answer.
    QStyleOption option;
    EXPECT_NE(kept->standardIcon(QStyle::SP_TitleBarCloseButton, &option).cacheKey(), close.cacheKey());

    // Another style set on the application: the next window wraps it and
    // shows its pictures.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    auto third = std::make_unique<MDIChild>();
    auto* wrapped = qobject_cast<TitleBarIconStyle*>(QApplication::style());
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(Innermost(wrapped)->name(), QStringLiteral("windows"));
    EXPECT_NE(CloseIcon(*third).cacheKey(), close.cacheKey());
    EXPECT_EQ(CloseIcon(*third).pixmap(16).toImage(),
              wrapped->baseStyle()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16).toImage());

    third.reset();
    second.reset();
    first.reset();
    QApplication::setStyle(QStyleFactory::create(original));
}

}  // namespace
