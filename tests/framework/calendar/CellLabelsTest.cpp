// Labels drawn from their kept layouts must give the very pixels of
// QPainter::drawText in the cell: at both pixel ratios, for texts that fit,
// overflow and meet a clip of the caller's, and for the same text in fonts
// that follow each other (a kept layout of one font never drawn in another).
#include "framework/calendar/CellLabels.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

QFont FontOf(int points, bool bBold)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(bBold);
    return font;
}

struct Case {
    const char* name;
    QString text;
    QRect cell;
    int points;
    bool bBold;
    QRect callerClip;   // empty: none
};

QImage Drawn(const Case& c, qreal ratio, int dotsPerMetre,
             const std::function<void(QPainter&, const QRect&, const QString&)>& draw)
{
    QImage image(QSize(60, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setFont(FontOf(c.points, c.bBold));
    painter.setPen(QColor(0, 0, 128));
    if (!c.callerClip.isEmpty())
        painter.setClipRect(c.callerClip);
    draw(painter, c.cell, c.text);
    // What the caller draws next is still clipped by its own clip only.
    painter.fillRect(QRect(0, 0, 60, 2), Qt::red);
    return image;
}

// 96 dots per inch unless told.
void ExpectLikeDrawText(const Case& c, qreal ratio, int dotsPerMetre = 3780)
{
    const QImage expected = Drawn(c, ratio, dotsPerMetre, [](QPainter& painter, const QRect& cell, const QString& text) {
        painter.drawText(cell, Qt::AlignCenter, text);
    });
    const QImage drawn = Drawn(c, ratio, dotsPerMetre, [](QPainter& painter, const QRect& cell, const QString& text) {
        CellLabels::Draw(painter, cell, text);
    });
    EXPECT_TRUE(drawn == expected) << c.name << " at ratio " << ratio << ", " << dotsPerMetre << " dots a metre";
}

// The same for a line placed left or right, as the callers draw one line.
void ExpectLikeAlignedDrawText(const Case& c, qreal ratio, Qt::Alignment align)
{
    const int flags = static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine);
    const QImage expected = Drawn(c, ratio, 3780, [flags](QPainter& painter, const QRect& cell, const QString& text) {
        painter.drawText(cell, flags, text);
    });
    const QImage drawn = Drawn(c, ratio, 3780, [align](QPainter& painter, const QRect& cell, const QString& text) {
        CellLabels::Draw(painter, cell, text, align | Qt::AlignVCenter);
    });
    EXPECT_TRUE(drawn == expected) << c.name << " at ratio " << ratio;
}

TEST(CellLabels, DrawTheSamePixelsAsDrawTextInTheCell)
{
    const Case cases[] = {
        {"one digit", QStringLiteral("7"), QRect(5, 5, 18, 13), 9, false, {}},
        {"two digits", QStringLiteral("31"), QRect(5, 5, 18, 13), 9, false, {}},
        {"a weekday letter in bold", QStringLiteral("W"), QRect(3, 8, 20, 17), 9, true, {}},
        {"odd widths and heights", QStringLiteral("12"), QRect(4, 4, 17, 10), 8, false, {}},
        {"wider than its cell: clipped", QStringLiteral("2100"), QRect(10, 5, 12, 13), 12, false, {}},
        {"taller than its cell", QStringLiteral("9"), QRect(10, 10, 16, 6), 14, true, {}},
        {"inside a clip of the caller's", QStringLiteral("28"), QRect(5, 5, 18, 13), 9, false, QRect(0, 0, 14, 40)},
        {"a clip of the caller's, text overflowing", QStringLiteral("2100"), QRect(10, 5, 12, 13), 12, false,
         QRect(12, 0, 40, 14)},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Case& c : cases)
            ExpectLikeDrawText(c, ratio);
    }
}

// A day grid's time labels stand right in their column, a list's rows left
// in theirs; texts one line cannot stand for go to drawText itself.
TEST(CellLabels, LeftAndRightAlignedLabelsDrawTheSamePixelsAsDrawText)
{
    struct Aligned {
        Case c;
        Qt::Alignment align;
    };
    const Aligned cases[] = {
        {{"a time label", QStringLiteral("10:00a"), QRect(0, 3, 44, 15), 9, false, {}}, Qt::AlignRight},
        {{"a half hour", QStringLiteral(":30"), QRect(0, 3, 44, 15), 9, false, {}}, Qt::AlignRight},
        {{"right, wider than its column", QStringLiteral("12:00p"), QRect(20, 3, 20, 15), 12, false, {}}, Qt::AlignRight},
        {{"a row's text", QStringLiteral("Call the dentist"), QRect(2, 10, 56, 16), 9, false, {}}, Qt::AlignLeft},
        {{"left, clipped by the caller", QStringLiteral("Untimed item"), QRect(2, 10, 56, 16), 9, true,
          QRect(0, 0, 30, 40)}, Qt::AlignLeft},
        {{"a tab in the text", QStringLiteral("a\tb"), QRect(2, 10, 56, 16), 9, false, {}}, Qt::AlignLeft},
        {{"a line break in the text", QStringLiteral("one\ntwo"), QRect(2, 10, 56, 16), 9, false, {}}, Qt::AlignLeft},
        {{"right with a leading space", QStringLiteral(" 9:30"), QRect(0, 3, 44, 15), 9, false, {}}, Qt::AlignRight},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Aligned& k : cases)
            ExpectLikeAlignedDrawText(k.c, ratio, k.align);
    }
}

// An activity's box: a description that fits its first line is drawn from
// its kept line with drawText's wrapped pixels; one drawText would break,
// or that has a line break or tab, is left to drawText.
TEST(CellLabels, AWrappedTextThatFitsOneLineDrawsTheSamePixelsAndTheRestAreLeft)
{
    struct Wrapped {
        Case c;
        bool bDrawn;
    };
    const Wrapped cases[] = {
        {{"fits its box", QStringLiteral("Gym"), QRect(2, 2, 56, 30), 9, false, {}}, true},
        {{"fits, a box of one row", QStringLiteral("Tea"), QRect(2, 20, 56, 15), 9, false, {}}, true},
        {{"fits, clipped by the caller", QStringLiteral("Lunch"), QRect(2, 2, 56, 30), 9, true, QRect(0, 0, 20, 40)}, true},
        {{"taller than its box", QStringLiteral("Go"), QRect(2, 2, 56, 8), 14, false, {}}, true},
        {{"two words wider than the box", QStringLiteral("Quarterly review"), QRect(2, 2, 40, 30), 9, false, {}}, false},
        {{"a line break", QStringLiteral("a\nb"), QRect(2, 2, 56, 30), 9, false, {}}, false},
        {{"a tab", QStringLiteral("a\tb"), QRect(2, 2, 56, 30), 9, false, {}}, false},
    };
    constexpr int kFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop;
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Wrapped& k : cases) {
            const QImage expected = Drawn(k.c, ratio, 3780, [](QPainter& painter, const QRect& box, const QString& text) {
                painter.drawText(box, kFlags, text);
            });
            bool bDrawn = false;
            const QImage drawn = Drawn(k.c, ratio, 3780, [&bDrawn](QPainter& painter, const QRect& box, const QString& text) {
                bDrawn = CellLabels::DrawIfOneLine(painter, box, text);
                if (!bDrawn)
                    painter.drawText(box, kFlags, text);
            });
            EXPECT_EQ(bDrawn, k.bDrawn) << k.c.name << " at ratio " << ratio;
            EXPECT_TRUE(drawn == expected) << k.c.name << " at ratio " << ratio;
        }
    }
}

// A description longer than its box's first line is drawn from the lines
// kept for it in a box of that size, with drawText's wrapped pixels: the
// lines it breaks into, the last one that reaches the box's foot, its clip,
// and a clip of the caller's. Texts drawText breaks otherwise (line breaks,
// tabs, right to left) and decorated fonts are left to it.
TEST(CellLabels, AWrappedTextDrawsTheSamePixelsAsDrawTextInItsBox)
{
    struct Wrapped {
        Case c;
        bool bDrawn;
        bool bUnderline = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    const Wrapped cases[] = {
        {{"two lines in a box of two", QStringLiteral("Quarterly review"), QRect(2, 2, 40, 34), 9, false, {}}, true},
        {{"a box of one row: the rest clipped", QStringLiteral("Activity 4860 of the calendar"), QRect(4, 10, 50, 15), 9,
          false, {}}, true},
        {{"three lines, the third cut at the foot", QStringLiteral("Call the plumber about the sink"),
          QRect(2, 2, 36, 30), 8, false, {}}, true},
        {{"in bold, one word wider than the box", QStringLiteral("Reorganisation meeting"), QRect(2, 2, 30, 34), 9,
          true, {}}, true},
        {{"a box no wider than nothing", QStringLiteral("Dentist at noon"), QRect(2, 2, 0, 30), 9, false, {}}, true},
        {{"clipped by the caller", QStringLiteral("Quarterly review"), QRect(2, 2, 40, 34), 9, false,
          QRect(0, 0, 25, 20)}, true},
        {{"fits one line", QStringLiteral("Gym"), QRect(2, 2, 56, 30), 9, false, {}}, true},
        {{"a word wider than the box, then more", QStringLiteral("Reorganisationsbesprechung am Montag"),
          QRect(2, 2, 30, 34), 9, false, {}}, true},
        {{"a long word alone", QStringLiteral("Reorganisationsbesprechungsprotokoll"), QRect(2, 2, 50, 34), 8, false,
          {}}, true},
        {{"spaces at a line's end", QStringLiteral("Trailing spaces       and more"), QRect(2, 2, 40, 34), 9, false,
          {}}, true},
        {{"spaces at the text's end", QStringLiteral("Gym      "), QRect(2, 2, 30, 34), 9, false, {}}, true},
        {{"leading spaces", QStringLiteral("   indented text"), QRect(2, 2, 40, 34), 9, false, {}}, true},
        {{"kerning pairs on one line", QStringLiteral("AV To Wa"), QRect(2, 2, 56, 30), 9, false, {}}, true},
        {{"kerning pairs broken", QStringLiteral("AVATAR Tower Yacht"), QRect(2, 2, 30, 34), 9, true, {}}, true},
        {{"accented letters", QStringLiteral("Caf\u00e9 na\u00efve \u00fcber"), QRect(2, 2, 40, 34), 9, false, {}},
         true},
        {{"a line break", QStringLiteral("Quarterly\nreview"), QRect(2, 2, 40, 34), 9, false, {}}, false},
        {{"a tab", QStringLiteral("Quarterly\treview"), QRect(2, 2, 40, 34), 9, false, {}}, false},
        {{"an underlined font", QStringLiteral("Quarterly review"), QRect(2, 2, 40, 34), 9, false, {}}, false, true},
        {{"right to left", QStringLiteral("Quarterly review"), QRect(2, 2, 40, 34), 9, false, {}}, false, false,
         Qt::RightToLeft},
    };
    constexpr int kFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop;
    const auto prepared = [](const Wrapped& k) {
        return [&k](QPainter& painter) {
            painter.setLayoutDirection(k.direction);
            if (k.bUnderline) {
                QFont font = painter.font();
                font.setUnderline(true);
                painter.setFont(font);
            }
        };
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Wrapped& k : cases) {
            const auto prepare = prepared(k);
            const QImage expected = Drawn(k.c, ratio, 3780, [&](QPainter& painter, const QRect& box, const QString& text) {
                prepare(painter);
                painter.drawText(box, kFlags, text);
            });
            // Twice: laid out, then drawn from the kept lines.
            for (int pass = 0; pass < 2; ++pass) {
                bool bDrawn = false;
                const QImage drawn = Drawn(k.c, ratio, 3780, [&](QPainter& painter, const QRect& box, const QString& text) {
                    prepare(painter);
                    bDrawn = CellLabels::DrawWrapped(painter, box, text);
                    if (!bDrawn)
                        painter.drawText(box, kFlags, text);
                });
                EXPECT_EQ(bDrawn, k.bDrawn) << k.c.name << " at ratio " << ratio;
                EXPECT_TRUE(drawn == expected) << k.c.name << " at ratio " << ratio << ", pass " << pass;
            }
        }
    }
}

// One text in boxes of other sizes, one after another: each box its own lines.
TEST(CellLabels, TheSameWrappedTextInBoxesOfOtherSizesIsLaidOutForEach)
{
    constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    for (int round = 0; round < 2; ++round) {
        for (const QRect box : {QRect(2, 2, 40, 34), QRect(2, 2, 24, 34), QRect(2, 2, 40, 14), QRect(2, 2, 56, 34)}) {
            const Case c{"box size", QStringLiteral("Quarterly review of the budget"), box, 9, false, {}};
            const QImage expected = Drawn(c, 1.0, 3780, [](QPainter& painter, const QRect& r, const QString& text) {
                painter.drawText(r, kFlags, text);
            });
            const QImage drawn = Drawn(c, 1.0, 3780, [](QPainter& painter, const QRect& r, const QString& text) {
                EXPECT_TRUE(CellLabels::DrawWrapped(painter, r, text));
            });
            EXPECT_TRUE(drawn == expected) << box.width() << "x" << box.height() << ", round " << round;
        }
    }
    // And at 144 dots per inch after 96: the font's pixel size differs.
    for (const int dotsPerMetre : {3780, 5669}) {
        const Case c{"resolution", QStringLiteral("Quarterly review"), QRect(2, 2, 40, 34), 9, false, {}};
        const QImage expected = Drawn(c, 1.0, dotsPerMetre, [](QPainter& painter, const QRect& r, const QString& text) {
            painter.drawText(r, kFlags, text);
        });
        const QImage drawn = Drawn(c, 1.0, dotsPerMetre, [](QPainter& painter, const QRect& r, const QString& text) {
            EXPECT_TRUE(CellLabels::DrawWrapped(painter, r, text));
        });
        EXPECT_TRUE(drawn == expected) << dotsPerMetre << " dots a metre";
    }
}

TEST(CellLabels, TheSameTextInFontsOrResolutionsOneAfterAnotherIsLaidOutForEach)
{
    // More fonts than are kept, twice over: each drawing matches its own font.
    for (int round = 0; round < 2; ++round) {
        for (int points = 6; points <= 17; ++points) {
            const Case c{"font size", QStringLiteral("25"), QRect(2, 2, 50, 30), points, points % 2 == 0, {}};
            ExpectLikeDrawText(c, round == 0 ? 1.0 : 2.0);
        }
    }
    // One font on devices of 96 and 144 dots per inch: its pixel size differs.
    for (const int dotsPerMetre : {3780, 5669, 3780}) {
        const Case c{"resolution", QStringLiteral("25"), QRect(2, 2, 50, 30), 10, false, {}};
        ExpectLikeDrawText(c, 1.0, dotsPerMetre);
    }
}

// Descriptions laid out after more than are kept (a user stepping through
// weeks), once the kept ones were let go: each still has drawText's pixels,
// short after long, in boxes of other sizes.
TEST(CellLabels, WrappedTextsLaidOutAfterMoreThanAreKeptKeepDrawTextsPixels)
{
    constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    const auto drawWrapped = [](QPainter& painter, const QRect& r, const QString& text) {
        EXPECT_TRUE(CellLabels::DrawWrapped(painter, r, text));
    };
    for (int i = 0; i < 1100; ++i) {
        const QString text = i % 3 == 0 ? QStringLiteral("Activity %1 of the calendar, with a longer description").arg(i)
                                        : QStringLiteral("Activity %1").arg(i);
        (void)Drawn({"filler", text, QRect(2, 2, 40 + i % 7, 34), 9, false, {}}, 1.0, 3780, drawWrapped);
    }
    const Case cases[] = {
        {"short after long", QStringLiteral("Gym"), QRect(2, 2, 40, 34), 9, false, {}},
        {"several lines", QStringLiteral("Quarterly review of the budget with the board"), QRect(2, 2, 40, 34), 9,
         false, {}},
        {"a narrow box", QStringLiteral("Quarterly review"), QRect(2, 2, 24, 34), 9, false, {}},
        {"one row high", QStringLiteral("Quarterly review of the budget"), QRect(2, 2, 40, 14), 9, false, {}},
        {"accented letters", QStringLiteral("Caf\u00e9 na\u00efve \u00fcber"), QRect(2, 2, 40, 34), 9, false, {}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const QImage expected = Drawn(c, 1.0, 3780, [](QPainter& painter, const QRect& r, const QString& text) {
                painter.drawText(r, kFlags, text);
            });
            EXPECT_TRUE(Drawn(c, 1.0, 3780, drawWrapped) == expected) << c.name << ", round " << round;
        }
    }
}

} // namespace
