// Painting in bands against painting directly: the same pixels for a table
// of tall drawings (translucent outlines, gradients, images, a clip, a
// translated and a scaled painter, device pixel ratios 1 and 2), the
// caller's painter left as the drawing left it, a widget rendered through
// the window system's clip, and devices that cannot be shared painted
// directly; backgrounds filled in bands.
#include "framework/paint/BandedPaintStyle.h"
#include "framework/paint/PaintInBands.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QStyleFactory>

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

const QRect kArea(4, 6, 40, 500);

struct DrawingCase {
    const char* name;
    std::function<void(QPainter&)> setUp;   // the caller's painter before the bands
    std::function<void(QPainter&)> draw;
};

void TranslucentOutline(QPainter& p)
{
    p.setPen(QColor(0, 0, 0, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kArea.adjusted(0, 0, -1, -1));
    p.drawLine(kArea.left() + 5, kArea.top(), kArea.left() + 5, kArea.bottom());
}

void GradientFill(QPainter& p)
{
    QLinearGradient gradient(kArea.topLeft(), kArea.topRight());
    gradient.setColorAt(0, QColor(10, 20, 200, 160));
    gradient.setColorAt(1, QColor(250, 120, 0));
    p.fillRect(kArea, gradient);
}

void ImageDrawn(QPainter& p)
{
    QImage picture(kArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, 90, 40 + (x + y) % 200));
    p.drawImage(kArea.topLeft(), picture);
}

const DrawingCase kDrawings[] = {
    {"translucent outline", [](QPainter&) {}, TranslucentOutline},
    {"gradient", [](QPainter&) {}, GradientFill},
    {"image", [](QPainter&) {}, ImageDrawn},
    {"under a clip", [](QPainter& p) { p.setClipRegion(QRegion(0, 40, 60, 100) + QRegion(10, 300, 20, 150)); },
     [](QPainter& p) { GradientFill(p); TranslucentOutline(p); }},
    {"translated and faded", [](QPainter& p) { p.translate(3, -17); p.setOpacity(0.6); },
     [](QPainter& p) { GradientFill(p); TranslucentOutline(p); }},
    {"scaled", [](QPainter& p) { p.scale(1, 1.5); }, TranslucentOutline},
};

QImage Paint(qreal ratio, const DrawingCase& c, bool banded, long* switches = nullptr)
{
    QImage image(QSize(60, 800) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(230, 235, 240));
    QPainter painter(&image);
    c.setUp(painter);
    const long before = VoluntarySwitches();
    if (banded)
        PaintInBands(painter, kArea, c.draw);
    else
        c.draw(painter);
    if (switches)
        *switches = VoluntarySwitches() - before;
    return image;
}

TEST(PaintInBandsTest, TallDrawingsLandOnTheSamePixelsWithoutWaiting)
{
    for (const qreal ratio : {1.0, 2.0}) {
        for (const DrawingCase& c : kDrawings) {
            SCOPED_TRACE(testing::Message() << c.name << " at ratio " << ratio);
            (void)Paint(ratio, c, true);   // warm
            long switches = -1;
            const QImage banded = Paint(ratio, c, true, &switches);
            EXPECT_TRUE(banded == Paint(ratio, c, false));
            EXPECT_EQ(switches, 0);
        }
    }
}

TEST(PaintInBandsTest, TheCallersPainterTakesTheStateTheDrawingLeft)
{
    QImage image(60, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    int calls = 0;
    PaintInBands(painter, kArea, [&](QPainter& band) {
        ++calls;
        EXPECT_EQ(band.pen().color(), QColor(Qt::red));   // every band starts from the caller's state
        band.setPen(Qt::blue);
        band.setOpacity(0.5);
    });
    EXPECT_EQ(calls, (kArea.height() + kPaintBandLines - 1) / kPaintBandLines);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.5);
}

TEST(PaintInBandsTest, DevicesThatCannotBeSharedArePaintedDirectly)
{
    QPicture picture;
    QImage indexed(60, 800, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    QImage short16(60, 800, QImage::Format_RGB16);
    for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&picture, &indexed, &short16}) {
        QPainter painter(device);
        int calls = 0;
        PaintInBands(painter, kArea, [&](QPainter& band) {
            ++calls;
            EXPECT_EQ(&band, &painter);
        });
        EXPECT_EQ(calls, 1);
    }
}

// A background filled under a clip of two rectangles a line (a window
// partly exposed), translucent so that no fill is the engine's plain one.
TEST(PaintInBandsTest, FillsInBandsOfDeviceLinesToTheSamePixels)
{
    const QRegion exposed = QRegion(0, 0, 20, 700) + QRegion(30, 10, 25, 600);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        auto fill = [&](bool banded, long* switches) {
            QImage image(QSize(60, 800) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setClipRegion(exposed);
            const long before = VoluntarySwitches();
            if (banded)
                FillInBands(painter, QRect(0, 0, 60, 800), QColor(20, 40, 200, 100));
            else
                painter.fillRect(QRect(0, 0, 60, 800), QColor(20, 40, 200, 100));
            if (switches)
                *switches = VoluntarySwitches() - before;
            return image;
        };
        (void)fill(true, nullptr);
        long switches = -1;
        EXPECT_TRUE(fill(true, &switches) == fill(false, nullptr));
        EXPECT_EQ(switches, 0);
    }
}

// A tall scroll bar rendered as its window paints it: through the window
// system's clip of a region that leaves parts out.
TEST(PaintInBandsTest, AWidgetRendersThroughItsClipAsWithTheStyleItWraps)
{
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    BandedPaintStyle banded(QStyleFactory::create(QStringLiteral("Fusion")));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 500);
    bar.setValue(120);
    bar.resize(17, 640);
    const QRegion region = QRegion(0, 0, 17, 200) + QRegion(3, 260, 9, 300) + QRegion(0, 600, 17, 40);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        auto render = [&](QStyle* style, long* switches) {
            bar.setStyle(style);
            QImage image(QSize(20, 650) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            const long before = VoluntarySwitches();
            bar.render(&image, QPoint(2, 3), region, QWidget::RenderFlags());
            if (switches)
                *switches = VoluntarySwitches() - before;
            return image;
        };
        (void)render(&banded, nullptr);
        long switches = -1;
        const QImage actual = render(&banded, &switches);
        EXPECT_TRUE(actual == render(plain.get(), nullptr));
        EXPECT_EQ(switches, 0);
    }
    bar.setStyle(nullptr);
}

}  // namespace
