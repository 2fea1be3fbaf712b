// The browse bar's tag buttons look, measure and act as a tool button with
// an icon only that rises under the mouse: beside a QToolButton set up so,
// in the same style and font, they answer the same sizes and paint the same
// pixels in every state a user sees.
#include "browser/view/BarToolButton.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds a BarToolButton and an auto-raising QToolButton with the same parent, style, font, icon
// and state for each row of a table, so that a difference in size or pixels can come only from the
// button class. Picture draws both off screen for the comparison. Two further cases send mouse
// clicks to a shown button and ask Qt's accessibility layer about both kinds.
struct Look {
    const char* style;
    int pointSize;
    QStyle::StandardPixmap icon;
    bool bEnabled;
    bool bDown;
    bool bUnderMouse;
};

// The style must be "Fusion" or "Windows": the test takes every name other than "Fusion" as
// Windows.
constexpr Look kLooks[] = {
    {"Fusion", 9, QStyle::SP_DialogApplyButton, true, false, false},
    {"Fusion", 9, QStyle::SP_ArrowUp, true, true, false},
    {"Fusion", 9, QStyle::SP_ArrowDown, false, false, false},
    {"Fusion", 9, QStyle::SP_DialogResetButton, true, false, true},
    {"Fusion", 18, QStyle::SP_ArrowUp, true, false, false},
    {"Windows", 9, QStyle::SP_DialogApplyButton, true, false, false},
    {"Windows", 9, QStyle::SP_ArrowDown, true, true, false},
    {"Windows", 12, QStyle::SP_DialogResetButton, true, false, true},
};

// The button must already have its final size, which the image takes. The fill matters because a
// new QImage holds uninitialised pixels, and those the button leaves unpainted would make equal
// buttons compare unequal.
QImage Picture(QWidget& button)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image);
    return image;
}

TEST(BarToolButton, LooksAndMeasuresAsARaisingToolButton)
{
    // setStyle does not take ownership, so the styles are held here, outside the loop, and outlive
    // the widgets that use them.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(fusion && windows);
    for (const Look& look : kLooks) {
        SCOPED_TRACE(QStringLiteral("%1 %2pt icon %3%4%5%6")
                         .arg(look.style)
                         .arg(look.pointSize)
                         .arg(look.icon)
                         .arg(look.bEnabled ? "" : " disabled", look.bDown ? " down" : "",
                              look.bUnderMouse ? " under the mouse" : "")
                         .toStdString());
        QStyle* style = QString::fromLatin1(look.style) == QStringLiteral("Fusion") ? fusion.get() : windows.get();
        QWidget bar;
        bar.setStyle(style);
        QFont font = bar.font();
        font.setPointSize(look.pointSize);
        // Set on the parent before the buttons exist; both then inherit the same font.
        bar.setFont(font);
        BarToolButton ours(&bar);
        QToolButton plain(&bar);
        plain.setAutoRaise(true);
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(&ours), static_cast<QAbstractButton*>(&plain)}) {
            button->setStyle(style);
            button->setIcon(style->standardIcon(look.icon));
            button->setEnabled(look.bEnabled);
            button->setDown(look.bDown);
            // No real pointer enters these widgets, so the hover state the style reads is set by
            // hand.
            button->setAttribute(Qt::WA_UnderMouse, look.bUnderMouse);
        }
        EXPECT_EQ(ours.sizeHint(), plain.sizeHint());
        EXPECT_EQ(ours.minimumSizeHint(), plain.minimumSizeHint());
        EXPECT_EQ(ours.sizePolicy(), plain.sizePolicy());
        // Both take the plain button's hint, so the images have equal dimensions and the pixels
        // are still compared when the size checks above have failed.
        ours.resize(plain.sizeHint());
        plain.resize(plain.sizeHint());
        EXPECT_EQ(Picture(ours), Picture(plain));
    }
}

TEST(BarToolButton, AClickIsTakenOnlyWhileEnabled)
{
    QWidget bar;
    BarToolButton button(&bar);
    button.setIcon(bar.style()->standardIcon(QStyle::SP_ArrowUp));
    button.resize(button.sizeHint());
    bar.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The spy keeps counting across both clicks, so a total still at 1 means the disabled button
    // emitted nothing.
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

// What a screen reader is told of it: a button, its tip.
TEST(BarToolButton, IsAButtonToAScreenReader)
{
    QWidget bar;
    BarToolButton ours(&bar);
    QToolButton plain(&bar);
    plain.setAutoRaise(true);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(&ours), static_cast<QAbstractButton*>(&plain)})
        button->setToolTip(QStringLiteral("Untag all rows"));
    // Qt owns and caches these interfaces; they must not be deleted here.
    QAccessibleInterface* oursTold = QAccessible::queryAccessibleInterface(&ours);
    QAccessibleInterface* plainTold = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_TRUE(oursTold && plainTold);
    EXPECT_EQ(oursTold->role(), plainTold->role());
    EXPECT_EQ(oursTold->text(QAccessible::Description), plainTold->text(QAccessible::Description));
    EXPECT_EQ(oursTold->text(QAccessible::Name), plainTold->text(QAccessible::Name));
    // Without an action interface a screen reader could name the button but not press it.
    EXPECT_NE(oursTold->actionInterface(), nullptr);
}

}  // namespace
