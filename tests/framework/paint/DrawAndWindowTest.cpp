// Text, bitmap and helper-window routines: tab stops, the options of the
// extended text output, pixel-exact bitmap copies under a scaled painter,
// caller text never read as a format, and the child and pop-up windows.
#include "framework/base/ControlId.h"
#include "framework/paint/DrawHelpers.h"
#include "framework/base/WndHelpers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace {

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The leftmost column from x on with a non-white pixel, -1 when none.
int FirstInkColumn(const QImage& image, int from = 0, int to = -1)
{
    if (to < 0)
        to = image.width();
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return x;
        }
    }
    return -1;
}

} // namespace

TEST(TabbedTextTest, TabsStopAtTheGivenPositions)
{
    QImage image = WhiteImage(200, 20);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    const int wb = metrics.horizontalAdvance(QStringLiteral("b"));
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));

    const std::array every{40};
    EXPECT_EQ(DCTabbedTextOutF(painter, {0, 0}, every, 0, "a\tb\tb").width(), 80 + wb);
    // Stops count from the origin, not from the text's start.
    EXPECT_EQ(DCTabbedTextOutF(painter, {10, 0}, every, 5, "\tb").width(), 45 - 10 + wb);

    const std::array several{30, 60};
    EXPECT_EQ(DCTabbedTextOutF(painter, {0, 0}, several, 0, "\tb\tb\tb").width(), 60 + wb + blank + wb);

    const int eight = 8 * metrics.averageCharWidth();
    EXPECT_EQ(DCTabbedTextOutF(painter, {0, 0}, {}, 0, "\tb").width(), eight + wb);
    EXPECT_EQ(DCTabbedTextOutF(painter, {0, 0}, {}, 0, "x").height(), metrics.height());
}

TEST(TabbedTextTest, TheTextAfterATabIsDrawnAtTheStop)
{
    QImage image = WhiteImage(120, 20);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        const std::array stops{60};
        DCTabbedTextOutF(painter, {0, 0}, stops, 0, "\t%s", "W");
    }
    const int ink = FirstInkColumn(image);
    EXPECT_GE(ink, 60);
    EXPECT_LT(ink, 70);
}

TEST(FormattedTextTest, ArgumentsAreTextNeverFormats)
{
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString hostile = QStringLiteral("100%s%n%d");
    EXPECT_EQ(DCTabbedTextOutF(painter, {0, 0}, {}, 0, "%s", "100%s%n%d").width(),
              metrics.horizontalAdvance(hostile));
    // At most 511 characters of the formatted text are drawn.
    const QByteArray longText(600, 'x');
    EXPECT_EQ(DCTabbedTextOutF(painter, {0, 0}, {}, 0, "%s", longText.constData()).width(),
              metrics.horizontalAdvance(QString(511, QLatin1Char('x'))));
}

TEST(ExtTextTest, OpaqueFillsTheRectangleAndClippedKeepsTheTextInside)
{
    QImage image = WhiteImage(100, 30);
    {
        QPainter painter(&image);
        painter.setBackground(QColor(0, 0, 255));
        DCExtTextOutF(painter, {0, 0}, kEtoOpaque, QRect(10, 10, 5, 5), {}, "%s", "");
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(14, 14), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::white));   // right and bottom edge left out

    QImage clipped = WhiteImage(100, 30);
    {
        QPainter painter(&clipped);
        painter.setPen(Qt::black);
        DCExtTextOutF(painter, {0, 0}, kEtoClipped, QRect(0, 0, 100, 30).adjusted(50, 0, 0, 0), {}, "WWWWWWWWWWWWWWWWWW");
    }
    EXPECT_EQ(FirstInkColumn(clipped, 0, 50), -1);
    EXPECT_GE(FirstInkColumn(clipped, 50), 50);
}

TEST(ExtTextTest, SpacingsPlaceEachCharacter)
{
    QImage image = WhiteImage(100, 20);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        const std::array spacings{40, 40};
        DCExtTextOutF(painter, {0, 0}, 0, QRect(), spacings, "%s", "WWW");
    }
    const int first = FirstInkColumn(image);
    ASSERT_GE(first, 0);
    const int second = FirstInkColumn(image, first + 20);
    const int third = FirstInkColumn(image, second + 20);
    EXPECT_EQ(second - first, 40);
    EXPECT_EQ(third - second, 40);
}

TEST(BlitTest, TheCopyIsPixelForPixelUnderAScaledPainter)
{
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(Qt::red);
    const QPixmap bitmap = QPixmap::fromImage(source);

    QImage image = WhiteImage(20, 20);
    {
        QPainter painter(&image);
        painter.scale(2, 2);
        BlitBitmapHandle(painter, bitmap, QSize(4, 4), 1, 1);   // logical (1, 1) is device (2, 2)
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));

    // A size larger than the bitmap copies only the bitmap.
    QImage plain = WhiteImage(20, 20);
    {
        QPainter painter(&plain);
        BlitBitmapHandle(painter, bitmap, QSize(10, 10), 0, 0);
    }
    EXPECT_EQ(plain.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(plain.pixelColor(4, 4), QColor(Qt::white));
}

TEST(HelperWindowTest, AChildWindowCarriesItsIdTextAndFace)
{
    QWidget parent;
    parent.resize(200, 200);
    QWidget* child = CreateChildWindow(&parent, QStringLiteral("Pane"), QRect(10, 20, 30, 40), 4711);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(FindControl(&parent, 4711), child);
    EXPECT_EQ(GetWndText(child), QStringLiteral("Pane"));
    EXPECT_EQ(child->geometry(), QRect(10, 20, 30, 40));
    EXPECT_TRUE(child->isVisibleTo(&parent));
    EXPECT_FALSE(child->isWindow());
    EXPECT_TRUE(child->autoFillBackground());
    EXPECT_EQ(child->palette().color(QPalette::Window), child->palette().color(QPalette::Button));
    EXPECT_EQ(CreateChildWindow(nullptr, QString(), QRect(), 1), nullptr);
}

// A multi-line edit has no text property: its text is its plain text, and
// setting it leaves no stale copy behind that a later read would answer.
TEST(HelperWindowTest, AMultiLineEditsTextIsItsPlainText)
{
    QWidget parent;
    auto* edit = new QPlainTextEdit(&parent);
    SetWndText(edit, QStringLiteral("set"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("set"));
    edit->setPlainText(QStringLiteral("typed"));
    EXPECT_EQ(GetWndText(edit), QStringLiteral("typed"));
    EXPECT_TRUE(edit->dynamicPropertyNames().isEmpty());
}

TEST(HelperWindowTest, APopupIsAToolWindowOfItsOwnerWithoutAnId)
{
    QWidget parent;
    QPointer<QWidget> popup = CreatePopupWindow(&parent, QStringLiteral("Calendar"), QRect(100, 100, 50, 60));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->windowType(), Qt::Tool);
    EXPECT_EQ(popup->parentWidget(), &parent);
    EXPECT_EQ(ControlId(popup), 0u);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Calendar"));
    EXPECT_EQ(popup->size(), QSize(50, 60));
    EXPECT_FALSE(popup->isVisible());

    QPointer<QWidget> shown = CreatePopupWindow(nullptr, QString(), QRect(0, 0, 10, 10), true);
    EXPECT_TRUE(shown->isVisible());
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}
