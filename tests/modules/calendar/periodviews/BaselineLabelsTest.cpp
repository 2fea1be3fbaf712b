// Texts drawn from kept layouts show the pixels drawText draws at the same
// baseline or in the same box, whatever the font, the device's pixel ratio
// or the text, and a text drawn again from its kept layout, in the same
// paint or a later one, lands where it is asked to.
#include "modules/calendar/views/BaselineLabels.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

namespace {

struct FontCase {
    const char* family;   // empty: the application's
    int pixelSize;
    bool bBold;
    bool bItalic;
    bool bUnderline;
};

constexpr FontCase kFonts[] = {
    {"", 11, false, false, false},           {"DejaVu Sans", 9, false, false, false},
    {"DejaVu Serif", 15, true, false, false}, {"Nimbus Sans", 19, false, true, false},
    {"DejaVu Sans Mono", 12, true, true, false}, {"DejaVu Sans", 13, false, false, true},
};

// Times as a month shows them, kerning pairs, accents, a text drawn twice,
// spaces at both ends, words of both directions, and texts one kept line
// does not stand for.
const QString kTexts[] = {
    QStringLiteral("7:00a"), QStringLiteral("12:30p"),    QStringLiteral("AVAWAY To"), QStringLiteral("Tåg Œuvre fi"),
    QStringLiteral("7:00a"), QStringLiteral("  padded  "), QStringLiteral("tab\there"),  QStringLiteral("two\nlines"),
    QStringLiteral("9:15a \u05E9\u05DC\u05D5\u05DD 42"),
};

QFont FontOf(const FontCase& f)
{
    QFont font;
    if (f.family[0] != '\0')
        font.setFamily(QString::fromLatin1(f.family));
    font.setPixelSize(f.pixelSize);
    font.setBold(f.bBold);
    font.setItalic(f.bItalic);
    font.setUnderline(f.bUnderline);
    return font;
}

enum class Way { AtBaseline, InBox };

// Each text on a line of its own, a little lower and further right each
// time; in boxes of different sizes, some too small for their texts.
QImage Drawn(const QFont& font, qreal ratio, Qt::LayoutDirection direction, Way way, bool bKept)
{
    QImage image(QSize(420, 360) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    BaselineLabels labels(painter);
    int y = 20;
    int x = 3;
    for (const QString& text : kTexts) {
        painter.setPen(QColor(x * 5 % 256, 0, 128));   // the pen is the painter's, not the kept text's
        const QRect box(x, y - 12, 30 + 13 * (x % 19), 6 + y % 23);
        if (way == Way::AtBaseline && bKept) {
            labels.Draw(QPoint(x, y), text);
        } else if (way == Way::AtBaseline) {
            painter.drawText(QPoint(x, y), text);
        } else if (bKept) {
            labels.DrawInBox(box, text);
        } else {
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
            painter.restore();
        }
        y += 37;
        x += 7;
    }
    return image;
}

TEST(BaselineLabelsTest, TextsShowThePixelsOfDrawTextAtTheirBaselineOrInTheirBox)
{
    for (const FontCase& f : kFonts) {
        const QFont font = FontOf(f);
        for (const qreal ratio : {1.0, 2.0}) {
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                for (const Way way : {Way::AtBaseline, Way::InBox}) {
                    EXPECT_EQ(Drawn(font, ratio, direction, way, true), Drawn(font, ratio, direction, way, false))
                        << f.family << " " << f.pixelSize << "px at " << ratio
                        << (direction == Qt::RightToLeft ? " rtl" : "") << (way == Way::InBox ? " in a box" : "");
                }
            }
        }
    }
}

TEST(BaselineLabelsTest, WidthsAreTheFontMetricsAdvances)
{
    QImage image(QSize(10, 10), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(FontOf(kFonts[2]));
    BaselineLabels labels(painter);
    const QFontMetrics fm(painter.font(), &image);
    for (const QString& text : kTexts)
        EXPECT_EQ(labels.Width(text), fm.horizontalAdvance(text)) << text.toStdString();
}

} // namespace
