#include "framework/base/WindowPos.h"

#include "support/FakeProfile.h"
#include "util/Profile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Texts from a hand-edited or foreign INI file: each is refused or read into
// range, and what is written back reads again as the same placement.
TEST(WindowPosTest, HostileTextsReadIntoRangeAndWriteBackWhatReadsAgain)
{
    struct Case {
        const char* text;
        bool bRead;
        unsigned showCmd;
        QRect normal;
    };
    const Case cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,110,220", true, 1, QRect(10, 20, 100, 200)},
        {"0,-1,-1,-1,-1,-1,10,20,110,220", true, 1, QRect(10, 20, 100, 200)},            // show -1
        {"0,4294967295,-1,-1,-1,-1,10,20,110,220", true, 1, QRect(10, 20, 100, 200)},    // as once written back
        {"4294967295,12,0,0,0,0,0,0,10,10", true, 1, QRect(0, 0, 10, 10)},
        {"0,3,0,0,0,0,-2147483648,-2147483648,-2147483648,-2147483648", true, 3,
         QRect(QPoint(-1048576, -1048576), QPoint(-1048577, -1048577))},                 // v - 1 at INT_MIN
        {"0,1,0,0,0,0,2147483647,2147483647,2147483647,2147483647", true, 1,
         QRect(QPoint(1048576, 1048576), QPoint(1048575, 1048575))},
        {"0,1,0,0,0,0,-2147483648,0,2147483647,100", true, 1,
         QRect(QPoint(-1048576, 0), QPoint(1048575, 99))},                                // width beyond int
        {"0,1,0,0,0,0,9223372036854775807,0,1,1", true, 1, QRect(QPoint(1048576, 0), QPoint(0, 0))},
        {"0,1,0,0,0,0,99999999999999999999,0,1,1", false, 0, {}},                        // not a number
        {"0,1,0,0,0,0,10,20,abc,220", false, 0, {}},
        {"0,1,0,0,0,0,10,20,110", false, 0, {}},                                         // nine numbers
        {"", false, 0, {}},
    };
    for (const Case& c : cases) {
        const std::optional<WindowPlacement> p = WindowPlacement::FromText(QString::fromLatin1(c.text));
        ASSERT_EQ(p.has_value(), c.bRead) << c.text;
        if (!p)
            continue;
        EXPECT_EQ(p->showCmd, c.showCmd) << c.text;
        EXPECT_EQ(p->normal, c.normal) << c.text;
        EXPECT_LE(p->flags, 7u) << c.text;
        const QString written = p->ToText();
        EXPECT_FALSE(written.contains(QStringLiteral("4294967295"))) << c.text;
        const std::optional<WindowPlacement> again = WindowPlacement::FromText(written);
        ASSERT_TRUE(again.has_value()) << c.text << " wrote " << written.toStdString();
        EXPECT_EQ(*again, *p) << c.text;
        EXPECT_EQ(again->ToText(), written) << c.text;
    }

    // A placement built in code writes only what reads again.
    WindowPlacement p;
    p.showCmd = static_cast<unsigned>(-1);
    p.normal = QRect(QPoint(0x7FFFFFF0, 5), QPoint(0x7FFFFFFE, 104));
    EXPECT_EQ(WindowPlacement::FromText(p.ToText()), p.Normalized());
}

// Saved where no window manager framed the window, restored under one: the
// frame goes where the rectangle says, and the whole of it onto a screen.
TEST(WindowPosTest, ARestoredWindowHasItsTitleBarOnAScreen)
{
    FakeProfile profile;
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case { const char* text; };
    const Case cases[] = {
        {"0,1,-1,-1,-1,-1,-300,-200,100,50"},          // above and left of the screen
        {"0,1,-1,-1,-1,-1,50000,40000,50400,40300"},   // far beyond it
        {"0,1,-1,-1,-1,-1,0,-30,10000,10000"},         // larger than the screen
        {"2,3,-1,-1,-1,-1,20,-5000,420,-4700"},        // maximised, its normal size off the screen
    };
    for (const Case& c : cases) {
        WriteIniString(QStringLiteral("W"), QStringLiteral("WindowPos"), QString::fromLatin1(c.text));
        QWidget window;
        RestoreWindowPos(QStringLiteral("W"), false, &window);
        const QRect placed = window.windowState() & Qt::WindowMaximized ? window.normalGeometry() : window.frameGeometry();
        EXPECT_TRUE(avail.contains(placed)) << c.text;
        EXPECT_GT(placed.width(), 0) << c.text;
    }

    // A window that is on the screen stays where it was, and saves its frame's place.
    WriteIniString(QStringLiteral("W"), QStringLiteral("WindowPos"), QStringLiteral("0,1,-1,-1,-1,-1,40,30,240,180"));
    QWidget window;
    RestoreWindowPos(QStringLiteral("W"), true, &window);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(window.size(), QSize(200, 150));
    EXPECT_EQ(GetWindowPlacement(&window).normal.topLeft(), QPoint(40, 30));
}

} // namespace
