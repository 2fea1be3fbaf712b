// The banded style against the style it wraps: the same pixels for tables
// of scroll bars and header sections (sizes, states, device pixel ratios
// 1 and 2), and no blend handed to
// the thread pool (the painting thread never waits: its voluntary context
// switches do not move while it paints). A bar's or a section's kept
// picture: painted anew on every change it shows, shared by bars in the same
// state, and only a few kept.
#include "framework/paint/BandedPaintStyle.h"
#include "framework/paint/PaintInBands.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <memory>

namespace {

long VoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

struct Painted {
    QImage image;
    long switches = 0;
};

// The drawing on a grey image of the size (logical) at the ratio, painted
// twice so that caches are warm for the second, counted, one.
Painted Paint(QSize size, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    Painted out;
    for (int pass = 0; pass < 2; ++pass) {
        image.fill(QColor(200, 210, 220));
        const long before = VoluntarySwitches();
        {
            QPainter painter(&image);
            draw(painter);
        }
        out.switches = VoluntarySwitches() - before;
    }
    out.image = image;
    return out;
}

struct ScrollBarCase {
    const char* name;
    Qt::Orientation orientation;
    int length;
    int value;
    QStyle::State state;
    QStyle::SubControl active;
};

constexpr ScrollBarCase kScrollBars[] = {
    {"tall", Qt::Vertical, 600, 100, QStyle::State_Enabled, QStyle::SC_None},
    {"at the end", Qt::Vertical, 601, 1000, QStyle::State_Enabled, QStyle::SC_None},
    {"slider pressed", Qt::Vertical, 437, 500, QStyle::State_Enabled | QStyle::State_Sunken, QStyle::SC_ScrollBarSlider},
    {"hovered", Qt::Vertical, 300, 0, QStyle::State_Enabled | QStyle::State_MouseOver, QStyle::SC_ScrollBarAddLine},
    {"disabled", Qt::Vertical, 250, 300, QStyle::State_None, QStyle::SC_None},
    {"just a band", Qt::Vertical, 32, 0, QStyle::State_Enabled, QStyle::SC_None},
    {"wide", Qt::Horizontal, 900, 700, QStyle::State_Enabled, QStyle::SC_None},
    {"wide, hovered slider", Qt::Horizontal, 733, 0, QStyle::State_Enabled | QStyle::State_MouseOver, QStyle::SC_ScrollBarSlider},
};

QStyleOptionSlider ScrollBarOption(const ScrollBarCase& c)
{
    QStyleOptionSlider option;
    option.state = c.state;
    if (c.orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.orientation = c.orientation;
    option.rect = c.orientation == Qt::Vertical ? QRect(3, 5, 16, c.length) : QRect(5, 3, c.length, 16);
    option.minimum = 0;
    option.maximum = 1000;
    option.sliderPosition = option.sliderValue = c.value;
    option.pageStep = 300;
    option.singleStep = 10;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = c.active;
    option.palette = QPalette(QColor(239, 239, 239));
    return option;
}

class BandedPaintStyleTest : public ::testing::Test {
protected:
    std::unique_ptr<QStyle> plain{QStyleFactory::create(QStringLiteral("Fusion"))};
    std::unique_ptr<BandedPaintStyle> banded{new BandedPaintStyle(QStyleFactory::create(QStringLiteral("Fusion")))};

    // The drawing through the banded style lands on the pixels of the plain
    // one; banded, it waits on no thread.
    void Compare(QSize size, qreal ratio, bool banding, const std::function<void(const QStyle&, QPainter&)>& draw)
    {
        const Painted expected = Paint(size, ratio, [&](QPainter& p) { draw(*plain, p); });
        const Painted actual = Paint(size, ratio, [&](QPainter& p) { draw(*banded, p); });
        EXPECT_TRUE(actual.image == expected.image);
        if (banding) {
            EXPECT_EQ(actual.switches, 0);
        }
    }
};

TEST_F(BandedPaintStyleTest, ScrollBarsArePaintedAsTheStyleItWrapsWithoutWaiting)
{
    QScrollBar widget;   // the style asks a widget's palette and attributes
    for (const qreal ratio : {1.0, 2.0}) {
        for (const ScrollBarCase& c : kScrollBars) {
            SCOPED_TRACE(testing::Message() << c.name << " at ratio " << ratio);
            const QStyleOptionSlider option = ScrollBarOption(c);
            const QSize size(option.rect.right() + 9, option.rect.bottom() + 9);
            Compare(size, ratio, true, [&](const QStyle& style, QPainter& p) {
                style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &widget);
            });
        }
    }
}

// A bar is kept as a picture: a change to anything it shows paints it anew
// (a vertical one the first time without waiting either), and the picture of
// an earlier state never shows through.
struct BarChange {
    const char* name;
    std::function<void(QStyleOptionSlider&)> change;
};

const BarChange kBarChanges[] = {
    {"value", [](QStyleOptionSlider& o) { o.sliderPosition = o.sliderValue = 400; }},
    {"slider moved, value kept", [](QStyleOptionSlider& o) { o.sliderPosition = 700; }},
    {"range", [](QStyleOptionSlider& o) { o.maximum = 3000; }},
    {"page", [](QStyleOptionSlider& o) { o.pageStep = 50; }},
    {"pressed", [](QStyleOptionSlider& o) { o.state |= QStyle::State_Sunken; o.activeSubControls = QStyle::SC_ScrollBarSlider; }},
    {"hovered arrow", [](QStyleOptionSlider& o) { o.state |= QStyle::State_MouseOver; o.activeSubControls = QStyle::SC_ScrollBarSubLine; }},
    {"disabled", [](QStyleOptionSlider& o) { o.state &= ~QStyle::State_Enabled; }},
    {"palette", [](QStyleOptionSlider& o) { o.palette = QPalette(QColor(90, 120, 200)); }},
    {"longer", [](QStyleOptionSlider& o) {
         if (o.orientation == Qt::Vertical)
             o.rect.setHeight(o.rect.height() + 40);
         else
             o.rect.setWidth(o.rect.width() + 40);
     }},
    {"moved in its painter", [](QStyleOptionSlider& o) { o.rect.translate(5, 3); }},
    {"upside down", [](QStyleOptionSlider& o) { o.upsideDown = true; }},
};

TEST_F(BandedPaintStyleTest, AKeptScrollBarIsPaintedAnewWhenAnythingItShowsChanges)
{
    QScrollBar widget;
    // Kept vertical bars paint without waiting; a horizontal one waits once, for its picture.
    for (const ScrollBarCase& bar : {kScrollBars[0], kScrollBars[6]}) {
        const QStyleOptionSlider before = ScrollBarOption(bar);
        for (const qreal ratio : {1.0, 2.0}) {
            for (const BarChange& c : kBarChanges) {
                SCOPED_TRACE(testing::Message() << bar.name << ", " << c.name << " at ratio " << ratio);
                QStyleOptionSlider after = before;
                c.change(after);
                const QSize size(after.rect.right() + 9, after.rect.bottom() + 9);
                const auto draw = [&widget](const QStyleOptionSlider& option) {
                    return [&widget, option](const QStyle& style, QPainter& p) {
                        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &widget);
                    };
                };
                Paint(size, ratio, [&](QPainter& p) { draw(before)(*banded, p); });
                QImage first((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                first.setDevicePixelRatio(ratio);
                first.fill(QColor(200, 210, 220));
                const long switchesBefore = VoluntarySwitches();
                {
                    QPainter p(&first);
                    draw(after)(*banded, p);
                }
                if (bar.orientation == Qt::Vertical) {
                    EXPECT_EQ(VoluntarySwitches() - switchesBefore, 0);
                }
                const Painted expected = Paint(size, ratio, [&](QPainter& p) { draw(after)(*plain, p); });
                EXPECT_TRUE(first == expected.image);
                Compare(size, ratio, true, draw(after));
            }
        }
    }
}

TEST_F(BandedPaintStyleTest, BarsInTheSameStatePaintOnePictureAndTheKeptOnesStayFew)
{
    QScrollBar widget;
    // Seven bars side by side, as the panes of a week show them.
    QStyleOptionSlider option = ScrollBarOption(kScrollBars[0]);
    option.rect.moveTopLeft(QPoint(0, 0));
    const auto sevenBars = [&](const QStyle& style, QPainter& p) {
        for (int i = 0; i < 7; ++i) {
            p.save();
            p.translate(i * 30 + 2, 4);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &widget);
            p.restore();
        }
    };
    BandedPaintStyle fresh(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const qreal ratio : {1.0, 2.0}) {
        // Uncovered as a whole, and through a clip of several rectangles.
        for (const QRegion& clip : {QRegion(), QRegion(0, 0, 220, 100) + QRegion(40, 90, 150, 400)}) {
            SCOPED_TRACE(testing::Message() << clip.rectCount() << " rectangles at ratio " << ratio);
            const auto clipped = [&](const QStyle& style) {
                return [&](QPainter& p) {
                    if (!clip.isEmpty())
                        p.setClipRegion(clip);
                    sevenBars(style, p);
                };
            };
            const Painted expected = Paint(QSize(220, 620), ratio, clipped(*plain));
            const Painted actual = Paint(QSize(220, 620), ratio, clipped(fresh));
            EXPECT_TRUE(actual.image == expected.image);
            EXPECT_EQ(actual.switches, 0);
        }
    }
    EXPECT_EQ(fresh.ScrollBarPictureCount(), 2);   // one a ratio

    for (int value = 0; value < 3 * BandedPaintStyle::kMaxScrollBarPictures; ++value) {
        option.sliderPosition = option.sliderValue = value * 10;
        Paint(QSize(30, 620), 1, [&](QPainter& p) { fresh.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &widget); });
    }
    EXPECT_EQ(fresh.ScrollBarPictureCount(), BandedPaintStyle::kMaxScrollBarPictures);
}

struct HeaderCase {
    const char* name;
    int width;
    QStyle::State state;
    QStyleOptionHeader::SectionPosition position;
};

constexpr HeaderCase kHeaders[] = {
    {"wide", 900, QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionHeader::Middle},
    {"first", 300, QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionHeader::Beginning},
    {"pressed", 121, QStyle::State_Enabled | QStyle::State_Sunken, QStyleOptionHeader::End},
    {"hovered", 257, QStyle::State_Enabled | QStyle::State_MouseOver, QStyleOptionHeader::Middle},
    {"the only one", 640, QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionHeader::OnlyOneSection},
    {"narrow", 30, QStyle::State_Enabled | QStyle::State_Raised, QStyleOptionHeader::Middle},
};

TEST_F(BandedPaintStyleTest, HeaderSectionsArePaintedAsTheStyleItWrapsWithoutWaiting)
{
    QHeaderView widget(Qt::Horizontal);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const HeaderCase& c : kHeaders) {
            SCOPED_TRACE(testing::Message() << c.name << " at ratio " << ratio);
            QStyleOptionHeader option;
            option.state = c.state | QStyle::State_Horizontal;
            option.orientation = Qt::Horizontal;
            option.position = c.position;
            option.rect = QRect(7, 2, c.width, 23);
            option.palette = QPalette(QColor(239, 239, 239));
            const QSize size(option.rect.right() + 9, option.rect.bottom() + 5);
            Compare(size, ratio, true, [&](const QStyle& style, QPainter& p) {
                style.drawControl(QStyle::CE_HeaderSection, &option, &p, &widget);
            });
        }
    }
}

// A section is kept as a picture as well: a change to anything it shows
// paints it anew (the first time the wrapped style may wait once, making
// the gradient it keeps of its own), the picture of an earlier state never
// shows through, under a clip of one rectangle or of several, and only a few
// are kept.
struct SectionChange {
    const char* name;
    std::function<void(QStyleOptionHeader&)> change;
};

const SectionChange kSectionChanges[] = {
    {"pressed", [](QStyleOptionHeader& o) { o.state = (o.state & ~QStyle::State_Raised) | QStyle::State_Sunken; }},
    {"hovered", [](QStyleOptionHeader& o) { o.state |= QStyle::State_MouseOver; }},
    {"current", [](QStyleOptionHeader& o) { o.state |= QStyle::State_On; }},
    {"disabled", [](QStyleOptionHeader& o) { o.state &= ~QStyle::State_Enabled; }},
    {"last", [](QStyleOptionHeader& o) { o.position = QStyleOptionHeader::End; }},
    {"palette", [](QStyleOptionHeader& o) { o.palette = QPalette(QColor(90, 120, 200)); }},
    {"wider", [](QStyleOptionHeader& o) { o.rect.setWidth(o.rect.width() + 40); }},
    {"moved", [](QStyleOptionHeader& o) { o.rect.translate(5, 3); }},
    {"titled", [](QStyleOptionHeader& o) { o.text = QStringLiteral("Company"); }},
    {"sorted", [](QStyleOptionHeader& o) { o.sortIndicator = QStyleOptionHeader::SortDown; }},
};

TEST_F(BandedPaintStyleTest, AKeptHeaderSectionIsPaintedAnewWhenAnythingItShowsChanges)
{
    QHeaderView widget(Qt::Horizontal);
    QStyleOptionHeader before;
    before.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
    before.orientation = Qt::Horizontal;
    before.position = QStyleOptionHeader::Middle;
    before.rect = QRect(7, 2, 300, 23);
    before.palette = QPalette(QColor(239, 239, 239));
    const auto draw = [&widget](const QStyleOptionHeader& option, const QRegion& clip) {
        return [&widget, option, clip](const QStyle& style, QPainter& p) {
            if (!clip.isEmpty())
                p.setClipRegion(clip);
            style.drawControl(QStyle::CE_HeaderSection, &option, &p, &widget);
        };
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const SectionChange& c : kSectionChanges) {
            QStyleOptionHeader after = before;
            c.change(after);
            const QSize size(after.rect.right() + 9, after.rect.bottom() + 5);
            // As a header clips a section to the cells' part, and a window partly exposed.
            for (const QRegion& clip : {QRegion(after.rect.adjusted(30, 0, 0, 0)),
                                        QRegion(after.rect.adjusted(30, 0, -60, 0)) + QRegion(after.rect.right() - 20, 0, 20, 12)}) {
                SCOPED_TRACE(testing::Message() << c.name << " under " << clip.rectCount() << " rectangles at ratio " << ratio);
                Paint(size, ratio, [&](QPainter& p) { draw(before, {})(*banded, p); });
                QImage first((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                first.setDevicePixelRatio(ratio);
                first.fill(QColor(200, 210, 220));
                {
                    QPainter p(&first);
                    draw(after, clip)(*banded, p);
                }
                const Painted expected = Paint(size, ratio, [&](QPainter& p) { draw(after, clip)(*plain, p); });
                EXPECT_TRUE(first == expected.image);
                Compare(size, ratio, true, draw(after, clip));
            }
        }
    }

    BandedPaintStyle fresh(QStyleFactory::create(QStringLiteral("Fusion")));
    for (int width = 40; width < 40 + 3 * BandedPaintStyle::kMaxSectionPictures; ++width) {
        QStyleOptionHeader option = before;
        option.rect.setWidth(width);
        Paint(QSize(200, 30), 1, [&](QPainter& p) { fresh.drawControl(QStyle::CE_HeaderSection, &option, &p, &widget); });
    }
    EXPECT_EQ(fresh.SectionPictureCount(), BandedPaintStyle::kMaxSectionPictures);
}

}  // namespace
