#include "framework/mdi/MDIChild.h"
#include "framework/mdi/StandardIconEngine.h"
#include "framework/mdi/TitleBarIconStyle.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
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
    const QAction* close = window.systemMenu()->findChild<QAction*>(QStringLiteral("Close"));
    return close ? close->icon() : QIcon();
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

// An icon painted into a picture of its own at the rectangle.
QImage Painted(const QIcon& icon, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode, state);
    painter.end();
    return image;
}

// The pictures the style decodes only as they are asked for look, in every
// size, mode and state, as the style's own icons: the small ones from the
// one file, the rest from the whole icon; the extension buttons' pictures,
// made at their first use, too.
TEST(TitleBarIconStyleTest, PicturesDecodedOnDemandDrawAsTheStylesOwnIcons)
{
    const QString original = BaseStyleName();
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                               QStyle::SP_DialogResetButton,
                                               QStyle::SP_ToolBarHorizontalExtensionButton,
                                               QStyle::SP_ToolBarVerticalExtensionButton};
    const QSize sizes[] = {{8, 8}, {12, 12}, {15, 16}, {16, 16}, {16, 8}, {17, 17}, {20, 20}, {32, 32}, {48, 48}};
    for (const char* base : {"Fusion", "Windows"}) {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(base)));
        TitleBarIconStyle::Install();
        auto* kept = qobject_cast<TitleBarIconStyle*>(QApplication::style());
        ASSERT_NE(kept, nullptr);
        for (const QStyle::StandardPixmap picture : pictures) {
            SCOPED_TRACE(testing::Message() << base << " picture " << picture);
            const QIcon icon = kept->standardIcon(picture);
            const QIcon own = kept->baseStyle()->standardIcon(picture);
            ASSERT_FALSE(icon.isNull());
            EXPECT_EQ(kept->standardIcon(picture).cacheKey(), icon.cacheKey());
            for (const QSize& size : sizes)
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " mode " << mode);
                        EXPECT_EQ(icon.actualSize(size, mode, state), own.actualSize(size, mode, state));
                        EXPECT_EQ(icon.pixmap(size, mode, state).toImage(), own.pixmap(size, mode, state).toImage());
                        const QRect rect(QPoint(3, 2), size);
                        EXPECT_EQ(Painted(icon, rect, mode, state), Painted(own, rect, mode, state));
                    }
            EXPECT_EQ(icon.availableSizes(), own.availableSizes());
        }
    }
    QApplication::setStyle(QStyleFactory::create(original));
}

TEST(TitleBarIconStyleTest, AnIconOutlivingItsStyleStillDraws)
{
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon icon = StandardIconEngine::Icon(*style, QStyle::SP_ArrowUp);
    const QImage small = icon.pixmap(16).toImage();
    style.reset();
    EXPECT_EQ(icon.pixmap(16).toImage(), small);
    EXPECT_FALSE(icon.pixmap(48).isNull());
    EXPECT_FALSE(icon.isNull());
}

}  // namespace
