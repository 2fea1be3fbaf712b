// The banded style against the style it wraps: the same pixels for tables
// of scroll bars and header sections (sizes, states, device pixel ratios
// 1 and 2), and no blend handed to
// the thread pool (the painting thread never waits: its voluntary context
// switches do not move while it paints).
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
    {"horizontal, as it stands", Qt::Horizontal, 900, 700, QStyle::State_Enabled, QStyle::SC_None},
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
            Compare(size, ratio, c.orientation == Qt::Vertical, [&](const QStyle& style, QPainter& p) {
                style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, &widget);
            });
        }
    }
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

}  // namespace
