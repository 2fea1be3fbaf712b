// The style main and every window set up: the style in force wrapped once
// in the banded painting and the kept title-bar pictures, again for a style
// set later, never in front of a style sheet.
#include "framework/mdi/ApplicationStyle.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/TitleBarIconStyle.h"
#include "framework/paint/BandedPaintStyle.h"

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The application's style and the ones it wraps, outermost first.
std::vector<QStyle*> Chain()
{
    std::vector<QStyle*> chain;
    for (QStyle* style = QApplication::style(); style;) {
        chain.push_back(style);
        auto* proxy = qobject_cast<QProxyStyle*>(style);
        style = proxy ? proxy->baseStyle() : nullptr;
    }
    return chain;
}

template <typename T>
int Count(const std::vector<QStyle*>& chain)
{
    int n = 0;
    for (QStyle* style : chain)
        n += qobject_cast<T*>(style) != nullptr;
    return n;
}

TEST(ApplicationStyleTest, WrapsTheStyleInForceOnceAndAgainAfterANewStyle)
{
    const QString original = Chain().back()->name();
    ApplicationStyle::Install();
    ApplicationStyle::Install();
    std::vector<QStyle*> chain = Chain();
    EXPECT_EQ(Count<BandedPaintStyle>(chain), 1);
    EXPECT_EQ(Count<TitleBarIconStyle>(chain), 1);
    EXPECT_EQ(chain.back()->name(), original);

    // A style set later: the next document window wraps it in both.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    { auto window = std::make_unique<MDIChild>(); }
    chain = Chain();
    EXPECT_EQ(Count<BandedPaintStyle>(chain), 1);
    EXPECT_EQ(Count<TitleBarIconStyle>(chain), 1);
    EXPECT_EQ(chain.back()->name(), QStringLiteral("windows"));

    // A style sheet keeps its own style in front.
    QApplication::setStyle(QStyleFactory::create(original));
    qApp->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    ApplicationStyle::Install();
    EXPECT_EQ(Count<BandedPaintStyle>(Chain()), 0);
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(original));
}

}  // namespace
