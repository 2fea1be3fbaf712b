// The browse bar's buttons and rows text keep their measured sizes per
// style, font and text: whatever they were asked before, they answer what a
// plain QPushButton and QLabel answer for the same style, font and text.
#include "browser/view/BarLabel.h"
#include "browser/view/BarPushButton.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Step {
    const char* style;
    int pointSize;
    const char* text;
};

// One button and one label of each kind, asked in turn: the same text in a
// larger font, a new style, a longer and a shorter text, the first again.
constexpr Step kSteps[] = {
    {"Fusion", 9, "Layout: Default"},
    {"Fusion", 9, "Layout: Default"},
    {"Fusion", 16, "Layout: Default"},
    {"Windows", 16, "Layout: Default"},
    {"Windows", 16, "Layout: A much longer layout name"},
    {"Windows", 11, "Sort"},
    {"Fusion", 9, "Layout: Default"},
};

TEST(BarTextSizes, SizesFollowStyleFontAndText)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(fusion && windows);
    QWidget bar;
    BarPushButton button(&bar);
    BarLabel label(&bar);
    QPushButton plainButton(&bar);
    QLabel plainLabel(&bar);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(QStringLiteral("%1 %2pt \"%3\"").arg(step.style).arg(step.pointSize).arg(step.text).toStdString());
        QStyle* style = QString::fromLatin1(step.style) == QStringLiteral("Fusion") ? fusion.get() : windows.get();
        QFont font = bar.font();
        font.setPointSize(step.pointSize);
        for (QWidget* widget : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&label),
                                static_cast<QWidget*>(&plainButton), static_cast<QWidget*>(&plainLabel)}) {
            widget->setStyle(style);
            widget->setFont(font);
        }
        const QString text = QString::fromLatin1(step.text);
        button.setText(text);
        plainButton.setText(text);
        label.setText(text);
        plainLabel.setText(text);
        EXPECT_EQ(button.sizeHint(), plainButton.sizeHint());
        EXPECT_EQ(button.minimumSizeHint(), plainButton.minimumSizeHint());
        EXPECT_EQ(label.sizeHint(), plainLabel.sizeHint());
        EXPECT_EQ(label.minimumSizeHint(), plainLabel.minimumSizeHint());
    }
}

// Bars of two windows: sizes one kept for a font never stand for another
// font's, and a font change of one leaves the other's size alone.
TEST(BarTextSizes, AnotherBarSharesOnlyItsOwnFontsSizes)
{
    QWidget first;
    QWidget second;
    QFont large = second.font();
    large.setPointSize(large.pointSize() * 2);
    BarPushButton a(&first);
    BarPushButton b(&second);
    a.setText(QStringLiteral("Sort: Due Date"));
    b.setText(QStringLiteral("Sort: Due Date"));
    const QSize small = a.sizeHint();
    EXPECT_EQ(b.sizeHint(), small);
    b.setFont(large);
    QPushButton plain(&second);
    plain.setFont(large);
    plain.setText(b.text());
    EXPECT_EQ(b.sizeHint(), plain.sizeHint());
    EXPECT_GT(b.sizeHint().width(), small.width());
    EXPECT_EQ(a.sizeHint(), small);
}

}  // namespace
