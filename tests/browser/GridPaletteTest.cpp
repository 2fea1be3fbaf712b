// The grid's colours that the layout leaves open come from the palette, so
// that it reads on a dark one; a colour the layout chose, and the tags'
// colour, stay. Read back from what is painted: the pen of each text through
// a recording device, the background through an image.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/layout/Layout.h"
#include "browser/view/TableGrid.h"
#include "framework/paint/StdColors.h"
#include "platform/grid/GridModel.h"
#include "support/GuiDriver.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <map>

namespace {

// Keeps the pen each text was drawn with.
class PenRecorder final : public QPaintDevice {
public:
    // The engine only stores the reference to this device, so handing over *this during
    // construction is fine; nothing is drawn until a painter opens the device.
    explicit PenRecorder(QSize size) : m_size(size), m_engine(*this) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    // Keyed by the text itself, so a text drawn more than once keeps only the pen of its last
    // drawing.
    std::map<QString, QColor> pens;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Millimetres at 96 dots per inch, in whole numbers: width * 25.4 / 96, so 400 pixels give
        // 105.
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this metric as a fixed-point number, so a ratio of 1 is reported as the scale
        // factor itself and not as 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(PenRecorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        // QPainter stays inactive if this returns false, and no text would then reach
        // drawTextItem.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // The state carries a valid pen only when its dirty flag is set, so the last colour is
            // kept for the texts that follow until the pen changes again.
            if (state.state() & DirtyPen)
                m_pen = state.pen().color();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_device.pens[item.text()] = m_pen; }
        Type type() const override { return User; }

    private:
        PenRecorder& m_device;
        QColor m_pen;
    };
    QSize m_size;
    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // can change the engine.
    mutable Engine m_engine;
};

class GridPaletteTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_table->Open());
        // One record object serves both rows: the table's first record is renamed to Adams, then
        // the object is cleared and inserted as Baker.
        Record& rec = m_table->GetRecord();
        ASSERT_EQ(m_table->First(), kDbOk);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(SampleTable::kName, QStringLiteral("Adams")), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
        rec.Clear();
        ASSERT_EQ(rec.SetString(SampleTable::kName, QStringLiteral("Baker")), kDbOk);
        ASSERT_EQ(rec.Insert(), kDbOk);
    }
    void TearDown() override
    {
        // The grid goes before the table is closed, since its layout was built from that table.
        m_grid.reset();
        EXPECT_EQ(m_table->Close(), kDbOk);
        DbFixture::TearDown();
    }
    // cellColour holds red in its lowest byte, then green, then blue. The palette's roles get
    // different colours, so a test can tell which role was used: Base is 20 and Window 30, Text
    // and ButtonText differ in blue.
    void MakeGrid(std::uint32_t cellColour)
    {
        m_grid = std::make_unique<TableGrid>();
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::ButtonText, QColor(240, 240, 200));
        m_grid->setPalette(dark);
        auto layout = std::make_unique<Layout>(Layout::LayoutOfFields(*m_table, {SampleTable::kName}));
        FontDesc font = layout->GetCellFont();
        font.colour = cellColour;
        layout->SetCellFont(font);
        m_grid->Create(std::move(layout));
        m_grid->resize(400, 300);
        ShowActive(m_grid.get());
    }
    std::map<QString, QColor> Pens()
    {
        // Sized like the viewport, so that the whole of it is rendered. The map is returned by
        // value because the device ends with this function.
        PenRecorder device(m_grid->viewport()->size());
        m_grid->viewport()->render(&device);
        return device.pens;
    }

    std::unique_ptr<SampleTable> m_table;
    std::unique_ptr<TableGrid> m_grid;
};

}  // namespace

TEST_F(GridPaletteTest, TheTextAndBackgroundTheLayoutLeaveOpenComeFromThePalette)
{
    // The default font's colour is what counts as left open; the palette's text colour is expected
    // in its place.
    MakeGrid(Layout::DefaultCellFont().colour);
    m_grid->ClearSelection();
    ASSERT_TRUE(m_grid->ToggleTag(1));   // Baker, in the tag colour
    const std::map<QString, QColor> pens = Pens();
    // Checked first because at() throws for a missing key, which would hide that the text was
    // never drawn.
    ASSERT_TRUE(pens.count(QStringLiteral("Adams")));
    EXPECT_EQ(pens.at(QStringLiteral("Adams")), QColor(230, 230, 230));
    ASSERT_TRUE(pens.count(QStringLiteral("Baker")));
    EXPECT_EQ(pens.at(QStringLiteral("Baker")), ColorFromRef(255));   // the default tag colour, red
    // Below the rows the grid shows the palette's base.
    const QImage shown = m_grid->viewport()->grab().toImage();
    // Five pixels in from the bottom right corner, which two rows do not reach in a grid 300 high.
    // The position is taken from the image's own size, so it also holds on a scaled screen.
    EXPECT_EQ(shown.pixelColor(shown.width() - 5, shown.height() - 5), QColor(20, 20, 20));
    // The header's titles too.
    EXPECT_EQ(ColorFromRef(m_grid->GetHeaderColor()), QColor(240, 240, 200));
}

TEST_F(GridPaletteTest, AColourTheLayoutChoseStays)
{
    // The second byte, 0x80, is green 128, hence QColor(0, 128, 0) below; had the palette won,
    // Adams would be drawn in 230, 230, 230.
    MakeGrid(0x00008000);   // green
    const std::map<QString, QColor> pens = Pens();
    ASSERT_TRUE(pens.count(QStringLiteral("Adams")));
    EXPECT_EQ(pens.at(QStringLiteral("Adams")), QColor(0, 128, 0));
}
