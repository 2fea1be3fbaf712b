// Grid printing: the pages a grid prints (read back through a recording
// device with the printer's geometry, and counted in the PDF file the print
// job writes), the range and options the Print dialog proposes and stores,
// margins it refuses, and the Print, Print Preview and Page Setup commands
// that print, show and set up the same pages.
#include "BrowseViewFixture.h"

#include "browser/base/BrowserSettings.h"
#include "browser/print/GridPrint.h"
#include "browser/print/GridPrintBlock.h"
#include "browser/print/GridPrinter.h"
#include "browser/print/PrintGridDlg.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "framework/print/PageSetupDlg.h"
#include "framework/print/PrintSetupDlg.h"
#include "framework/print/PrinterCatalog.h"
#include "platform/grid/GridModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

namespace {

// The fixture puts this in place of the printer catalogue, so a test decides which queues exist
// instead of depending on those of the machine it runs on. The list starts empty, which the code
// under test sees as a computer without printers.
class FakePrinters final : public PrinterCatalog {
public:
    // Printers() hands out a copy, so a test fills this list before it runs the command or dialog
    // that asks for it.
    std::vector<PrinterEntry> printers;
    std::vector<PrinterEntry> Printers() override { return printers; }
};

// A paint device that keeps the texts drawn on it, page by page.
class TextRecorder final : public QPaintDevice {
public:
    // Width and height are device pixels. 2550 by 3300 at 300 dpi is a page of 8.5 by 11 inches.
    TextRecorder(int width, int height, int dpi) : m_width(width), m_height(height), m_dpi(dpi), m_engine(*this) {}
    // QPaintDevice declares this const but wants a pointer to a changeable engine, which is why
    // m_engine is mutable.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    void NewPage() { pages.emplace_back(); }
    // There is one page from the start, so pages.back() is valid for the first text and callers
    // open a new page only from page 2 on.
    std::vector<QStringList> pages {1};
    // The text alone is the key: a text drawn twice keeps the colour of its last drawing.
    std::map<QString, QColor> colours;   // the pen each text was drawn with
    std::vector<std::pair<QString, QRectF>> boxes;   // where each text was drawn, every page
    // This and rects add up over all pages and are not reset, so a test that compares options
    // needs a new device for each case.
    int lines = 0;
    int rects = 0;

protected:
    // QPaintDevice answers its size and resolution questions through this method. The millimetres
    // use integer division: 2550 * 254 / (10 * 300) is 215.9 and becomes 215, and 3300 pixels
    // become 279.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / (10 * m_dpi);
        case PdmHeightMM: return m_height * 254 / (10 * m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt passes the device pixel ratio a second time, multiplied by a fixed scale so that
        // fractions fit into an int. For a ratio of 1 that is the scale itself.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Receives what QPainter draws and writes it into the device that owns it. AllFeatures tells
    // QPainter not to emulate anything the engine might lack, so the calls arrive as they were
    // made.
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Qt reports a state only with flags for what has changed, so the pen's colour is kept
        // until the next change. The rest of the state, such as transform and clipping, is
        // ignored, and the recorded boxes do not reflect it.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                m_pen = state.pen().color();
        }
        // Pixmaps, polygons and paths are dropped. A shape that reaches the engine in one of these
        // ways counts neither as a line nor as a rectangle.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // One call can carry several rectangles, so count is added rather than one. Both overloads
        // are overridden because printing code may draw with integer or with floating-point
        // coordinates; the same holds for the lines.
        void drawRects(const QRectF*, int count) override { m_device.rects += count; }
        void drawRects(const QRect*, int count) override { m_device.rects += count; }
        void drawLines(const QLineF*, int count) override { m_device.lines += count; }
        void drawLines(const QLine*, int count) override { m_device.lines += count; }
        // The point p is the left end of the baseline, not the top left corner. With a baseline at
        // 200, an ascent of 40 and a descent of 10, the box starts at 160 and is 50 high.
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // One text item gives one entry. The tests look for whole texts, which works as long
            // as a text arrives in a single item.
            m_device.pages.back() << item.text();
            m_device.boxes.emplace_back(item.text(),
                                        QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
            m_device.colours[item.text()] = m_pen;
        }
        Type type() const override { return User; }

    private:
        TextRecorder& m_device;
        QColor m_pen;
    };
    int m_width, m_height, m_dpi;
    mutable Engine m_engine;
};

// Pages of the grid on a recording device of a US Letter page at 300 dpi.
std::vector<QStringList> RecordPages(GridBase& grid, const GridPrintBlock& block, const QString& title = QString(),
                                     std::map<QString, QColor>* colours = nullptr)
{
    TextRecorder device(2550, 3300, 300);
    QPainter painter(&device);
    GridPrinter printer(grid, block, title);
    // Render gives the page number counted from 1 and returns how many pages it printed. The
    // recorder already has its first page, so page 1 must not open another or every page index
    // would be off by one.
    const int pages = printer.Render(painter, [&](int page) {
        if (page > 1)
            device.NewPage();
        return true;
    });
    painter.end();
    // Compares the renderer's own count with the page breaks the device has seen, so every test
    // that records pages checks this too.
    EXPECT_EQ(pages, static_cast<int>(device.pages.size()));
    // Copied out because the device ends with this function.
    if (colours)
        *colours = device.colours;
    return device.pages;
}

// The page objects of a PDF file (Qt writes their dictionaries uncompressed).
int CountPdfPages(const QString& path)
{
    QFile file(path);
    // The -1 keeps a file that cannot be read apart from one without pages. Callers expect at
    // least 1, so both fail there.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // The lookahead leaves out the root of the page tree: "/Type /Page" followed by a line break
    // counts, "/Type /Pages" does not. The blank between the two names may be missing.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns each byte into exactly one character, so the compressed binary parts of the
    // file cannot upset the conversion.
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

// The whole text must be equal, so a name that was cut to fit its column does not count as
// printed.
bool HasRow(const QStringList& texts, const QString& name) { return texts.contains(name); }

// Gives each test the same print settings to start from: column headers on and half-inch margins,
// stored as 50 hundredths of an inch. Tests change these settings and store new ones through the
// dialogs, so they are set again before each test.
class GridPrintTest : public BrowseViewFixture {
protected:
    void SetUp() override
    {
        BrowseViewFixture::SetUp();
        SetPrintColumnHeaders(1);
        SetLeftMargin(50);
        SetRightMargin(50);
        SetTopMargin(50);
        SetBottomMargin(50);
    }
    WinApp m_app;
    FakePrinters m_printers;
    // Declared after m_printers, so it is destroyed first and the seam lets go of the fake while
    // the fake still exists.
    SeamScope<PrinterCatalog> m_printerScope {m_printers};
};

TEST_F(GridPrintTest, EveryRowPrintsOnceUnderTheColumnHeadersOfEachPage)
{
    BrowseView& view = MakeView(NumberedNames("Row", 150));
    TableGrid& grid = view.Grid();
    QStringList titles;
    // The header texts are collected first, so that they can be told apart from cell texts in what
    // the device recorded.
    for (int c = 0; c < grid.GetColumnCount(); ++c)
        titles << grid.GetHeaderText(c);
    // The true asks for all rows, whatever is selected in the grid.
    const std::vector<QStringList> pages = RecordPages(grid, GridPrintBlock::FromSettings(grid, true));
    // The sample's columns do not fit across one page: the later ones follow
    // on pages of their own, each with its own headers.
    QStringList printed;
    QStringList headed;
    // Goes through the pages in print order. Row names are gathered with their repeats, while
    // headers are gathered once each, because they come back on every page.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << "page " << p + 1;
        bool bHeaded = false;
        for (const QString& text : pages[p]) {
            if (text.startsWith(QLatin1String("Row")))
                printed << text;
            if (titles.contains(text)) {
                bHeaded = true;
                if (!headed.contains(text))
                    headed << text;
            }
        }
        EXPECT_TRUE(bHeaded) << "page " << p + 1;
    }
    // Comparing the whole lists checks order as well as number: a row printed twice, left out or
    // out of place makes them differ. The pages with the later columns do not disturb this, since
    // the names stand in one column only.
    EXPECT_EQ(printed, NumberedNames("Row", 150));
    EXPECT_EQ(headed.size(), titles.size());
    // More than two pages shows that the grid was really divided; on a single page the checks
    // above would say little about page breaks.
    EXPECT_GT(pages.size(), 2u);
}

// Headers come from the stored setting, which FromSettings reads when the block is made, so each
// block is made after the setting is changed. The title is an argument of the printer and not part
// of the block.
TEST_F(GridPrintTest, TheOptionsDecideHeadersAndTitle)
{
    BrowseView& view = MakeView({QStringLiteral("Adams")});
    TableGrid& grid = view.Grid();
    const QString nameTitle = grid.GetHeaderText(0);
    SetPrintColumnHeaders(0);
    std::vector<QStringList> pages = RecordPages(grid, GridPrintBlock::FromSettings(grid, true), "Contacts");
    // An assertion that stops the test, because pages[0] below needs a first page.
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(pages[0].contains(nameTitle));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Contacts")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Adams")));
    SetPrintColumnHeaders(1);
    pages = RecordPages(grid, GridPrintBlock::FromSettings(grid, true));
    EXPECT_TRUE(pages[0].contains(nameTitle));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Contacts")));
}

// For each case, makes a selection, builds a block from it and compares the block's flag and the
// printed rows with what is expected.
TEST_F(GridPrintTest, TheSelectionDecidesTheRangeAndTheBlock)
{
    BrowseView& view = MakeView(NumberedNames("Row", 12));
    TableGrid& grid = view.Grid();
    struct Case {
        const char* what;
        // The corners are first column, first row, last column, last row, counted from 0. So {0,
        // 2, 1, 6} covers the first two columns and rows 2 to 6, which a user counts as 3 to 7.
        GridBlock selected;
        bool bAllRows;
        bool bEveryRow;
        std::vector<int> rows;   // empty: every row
    };
    // The first case has All switched off, yet all rows are expected: a single active cell is not
    // taken as a selection to print. The last case shows that All wins over a selected block.
    const Case cases[] = {
        {"one cell", {0, 4, 0, 4}, false, true, {}},
        {"rows 3 to 7", {0, 2, 1, 6}, false, false, {2, 3, 4, 5, 6}},
        {"rows 3 to 7, All chosen", {0, 2, 1, 6}, true, true, {}},
    };
    for (const Case& c : cases) {
        // Drops what the previous case had selected, so the block depends on this case alone.
        grid.ClearSelection();
        ASSERT_TRUE(grid.SetActiveCell(c.selected.firstCol, c.selected.firstRow));
        grid.Select(c.selected, GridBase::SelectMode::Replace);
        const GridPrintBlock block = GridPrintBlock::FromSettings(grid, c.bAllRows);
        EXPECT_EQ(block.bEveryRow, c.bEveryRow) << c.what;
        // Looking at the first page is enough because twelve rows fit on it and it holds the
        // column with the names.
        const QStringList texts = RecordPages(grid, block).front();
        for (int r = 0; r < 12; ++r) {
            const bool bWanted = c.rows.empty() || std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end();
            EXPECT_EQ(HasRow(texts, NumberedNames("Row", 12)[r]), bWanted) << c.what << " row " << r;
        }
    }
    // A block's corners are the grid's 0-based cells; the dialog proposes
    // Active Selection only for more than one cell.
    grid.Select({0, 2, 1, 6}, GridBase::SelectMode::Replace);
    const std::optional<GridBlock> corners = GridPrintBlock::SelectionCorners(grid);
    // Stops here if there is no selection, as the optional is dereferenced in the next line.
    ASSERT_TRUE(corners.has_value());
    EXPECT_EQ(*corners, (GridBlock{0, 2, 1, 6}));
}

// Checks the conversion of a margin, 75 hundredths to 0.75 inch, and then margins that leave
// nothing to print on.
TEST_F(GridPrintTest, MarginsComeFromHundredthsAndNoRoomPrintsOnTheWholePage)
{
    BrowseView& view = MakeView({QStringLiteral("Adams")});
    SetLeftMargin(75);
    const GridPrintBlock block = GridPrintBlock::FromSettings(view.Grid(), true);
    EXPECT_DOUBLE_EQ(block.leftInches, 0.75);
    EXPECT_TRUE(HasRow(RecordPages(view.Grid(), block).front(), QStringLiteral("Adams")));
    // Six inches on the left and six on the right are 12 inches on a page 8.5 inches wide. The row
    // must be printed all the same, not lost in an area of negative width.
    SetLeftMargin(600);
    SetRightMargin(600);
    EXPECT_TRUE(HasRow(RecordPages(view.Grid(), GridPrintBlock::FromSettings(view.Grid(), true)).front(),
                       QStringLiteral("Adams")));
}

TEST_F(GridPrintTest, ThePrintJobWritesThePagesToPdf)
{
    struct Case {
        int rows;
    };
    // The order matters: the single row comes first and sets the page count that the 400 rows must
    // exceed.
    const Case cases[] = {{1}, {400}};
    int fewest = 0;
    for (const Case& c : cases) {
        // The table's name contains the number of rows, so the two cases work on tables of
        // different names.
        BrowseView& view = MakeViewOn(std::make_unique<SampleTable>(QStringLiteral("T%1").arg(c.rows)),
                                      NumberedNames("Row", c.rows));
        const QString pdf = Path(QStringLiteral("grid%1.pdf").arg(c.rows));
        // The last argument is the file to write, so the job needs no real printer.
        ASSERT_TRUE(GridPrint::PrintGridRange(QString(), true, view.Grid(), nullptr, pdf));
        const int pages = CountPdfPages(pdf);
        if (fewest == 0)
            fewest = pages;
        EXPECT_GE(pages, 1);
        // For one row, pages equals fewest and both sides are false. For 400 rows there must be
        // more pages than that.
        EXPECT_EQ(pages > fewest, c.rows > 1) << c.rows << " rows: " << pages;
        // The PDF's page is the job printer's: as many pages as the grid
        // printer paints on a device of that size.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A file of its own, so the comparison run does not write over the PDF that was just
        // counted.
        printer.setOutputFileName(Path(QStringLiteral("again%1.pdf").arg(c.rows)));
        // Constructing the painter starts the print job, so the output format and file name have
        // to be set before this line.
        QPainter painter(&printer);
        GridPrinter again(view.Grid(), GridPrintBlock::FromSettings(view.Grid(), true));
        // The printer begins with its first page open, so newPage() is called from page 2 on, and
        // its result goes back to Render.
        const int expected = again.Render(painter, [&](int page) { return page == 1 || printer.newPage(); });
        painter.end();
        EXPECT_EQ(pages, expected) << c.rows << " rows";
    }
}

TEST_F(GridPrintTest, TheDialogProposesTheRangeAndStoresItsChoices)
{
    BrowseView& view = MakeView(NumberedNames("Row", 10));
    TableGrid& grid = view.Grid();
    struct Case {
        const char* what;
        GridBlock selected;
        bool bAllChecked;
    };
    const Case cases[] = {{"one cell", {0, 1, 0, 1}, true}, {"a block", {0, 2, 1, 6}, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.SetActiveCell(c.selected.firstCol, c.selected.firstRow));
        grid.Select(c.selected, GridBase::SelectMode::Replace);
        bool bSeen = false;
        // PrintGrid does not return while its dialog is open. The timer is therefore started first
        // and fires inside the dialog's own event loop. Capturing by reference works because the
        // variables outlive the PrintGrid call below.
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<PrintGridDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // Shows that the callback reached the dialog; without this, the checks inside it could
            // be skipped and the test would still pass.
            bSeen = true;
            EXPECT_EQ(FindControlAs<QAbstractButton>(dlg, PrintGridDlg::kIdAll)->isChecked(), c.bAllChecked) << c.what;
            EXPECT_EQ(FindControlAs<QAbstractButton>(dlg, PrintGridDlg::kIdSelection)->isChecked(), !c.bAllChecked);
            // QDialog declares reject() public, so the call goes through the base class. It also
            // ends the modal loop, and PrintGrid can return.
            static_cast<QDialog*>(dlg)->reject();
        });
        // A rejected dialog must give false and write nothing. The file's absence is checked after
        // both cases.
        EXPECT_FALSE(GridPrint::PrintGrid(grid, nullptr, Path(QStringLiteral("never.pdf"))));
        EXPECT_TRUE(bSeen);
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("never.pdf"))));

    // Print stores the margins and options and prints the choice.
    QTimer::singleShot(0, [] {
        auto* dlg = dynamic_cast<PrintGridDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Margins are typed in inches and stored in hundredths, so 0.75 is read back as 75 below.
        FindControlAs<QLineEdit>(dlg, PageSetupDlg::kIdLeft)->setText(QStringLiteral("0.75"));
        FindControlAs<QAbstractButton>(dlg, PrintGridDlg::kIdGridlines)->setChecked(true);
        // The block from the last case is still selected, so the dialog would propose the
        // selection; All has to be chosen here.
        FindControlAs<QAbstractButton>(dlg, PrintGridDlg::kIdAll)->setChecked(true);
        FindControlAs<QAbstractButton>(dlg, PrintGridDlg::kIdPrint)->click();
    });
    const QString pdf = Path(QStringLiteral("chosen.pdf"));
    EXPECT_TRUE(GridPrint::PrintGrid(grid, nullptr, pdf));
    EXPECT_EQ(GetLeftMargin(), 75);
    EXPECT_EQ(GetPrintGridlines(), 1);
    EXPECT_GE(CountPdfPages(pdf), 1);
}

TEST_F(GridPrintTest, MarginsThatAreNegativeOrLeaveNoRoomAreRefused)
{
    BrowseView& view = MakeView({QStringLiteral("Adams")});
    struct Case {
        const char* left;
        const char* right;
        const char* bottom;
        bool bAccepted;
    };
    // The first two cases have a negative margin. The last leaves 8.5 - 1.25 - 1.00 = 6.25 inches
    // and is accepted, as are margins of zero.
    const Case cases[] = {
        {"-0.50", "0.50", "0.50", false},
        {"0.50", "0.50", "-1.00", false},
        {"5.00", "4.00", "0.50", false},   // 9 inches across a page of 8.5
        {"0.00", "0.00", "0.00", true},
        {"1.25", "1.00", "0.30", true},
    };
    for (const Case& c : cases) {
        // A value that no case types, so a left margin still at 10 afterwards proves that a
        // refused dialog stored nothing.
        SetLeftMargin(10);
        // Removes the previous case's message, because whether a message appeared is part of the
        // result.
        m_boxes.boxes.clear();
        bool bStillOpen = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<PrintGridDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            FindControlAs<QLineEdit>(dlg, PageSetupDlg::kIdLeft)->setText(QString::fromLatin1(c.left));
            FindControlAs<QLineEdit>(dlg, PageSetupDlg::kIdRight)->setText(QString::fromLatin1(c.right));
            FindControlAs<QLineEdit>(dlg, PageSetupDlg::kIdBottom)->setText(QString::fromLatin1(c.bottom));
            dlg->OnOK();
            // Read straight after OnOK(): a refusal keeps the dialog open for correction. It is
            // then rejected by hand, as PrintGrid would otherwise not return.
            bStillOpen = dlg->isVisible();
            if (bStillOpen)
                static_cast<QDialog*>(dlg)->reject();
        });
        const bool bPrinted = GridPrint::PrintGrid(view.Grid(), nullptr, Path(QStringLiteral("m.pdf")));
        EXPECT_EQ(bPrinted, c.bAccepted) << c.left << " " << c.right << " " << c.bottom;
        EXPECT_EQ(bStillOpen, !c.bAccepted) << c.left;
        EXPECT_EQ(m_boxes.boxes.isEmpty(), c.bAccepted) << c.left;
        if (!c.bAccepted) {
            EXPECT_EQ(GetLeftMargin(), 10) << c.left;
        }
    }
}

TEST_F(GridPrintTest, ThePrinterLineNamesTheQueueAndWhereItPrints)
{
    struct Case {
        const char* where;
        const char* line;
    };
    // The name and the place fill the two %s of the pattern. Without a place the name stands
    // alone, with no " on " left hanging.
    const Case cases[] = {
        {"ipp://print.local/printers/laser", "laser on ipp://print.local/printers/laser"},
        {"Room 4", "laser on Room 4"},
        {"", "laser"},
    };
    for (const Case& c : cases) {
        PrinterEntry laser;
        laser.name = QStringLiteral("laser");
        laser.where = QString::fromUtf8(c.where);
        laser.bDefault = true;
        m_printers.printers = {laser};
        EXPECT_EQ(PrintGridDlg::PrinterLine(QStringLiteral("%s on %s")), QString::fromUtf8(c.line));
    }
    // With no printers at all the line names a PDF file instead. Only its beginning is compared,
    // since the place depends on the computer.
    m_printers.printers.clear();
    EXPECT_TRUE(PrintGridDlg::PrinterLine(QStringLiteral("%s on %s")).startsWith(QLatin1String("PDF file on ")));
}

TEST_F(GridPrintTest, PreviewShowsThePagesAndPageSetupStoresTheMargins)
{
    BrowseView& view = MakeView(NumberedNames("Row", 400));
    // Stays at -1 if the preview does not appear, so the check below fails instead of passing by
    // accident.
    int previewPages = -1;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* preview = dlg->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // Makes the preview render its pages now; pageCount() counts pages that have been
        // generated.
        preview->updatePreview();
        previewPages = preview->pageCount();
        dlg->reject();
    });
    EXPECT_TRUE(Run(view, BrowseView::kCmdFilePrintPreview));
    EXPECT_GT(previewPages, 1);

    EXPECT_TRUE(Enabled(view, BrowseView::kCmdPageSetup));
    QTimer::singleShot(0, [] {
        auto* dlg = dynamic_cast<PageSetupDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // 1.50 inches must be stored as 150 hundredths, which is checked after the command
        // returns.
        FindControlAs<QLineEdit>(dlg, PageSetupDlg::kIdTop)->setText(QStringLiteral("1.50"));
        dlg->OnOK();
    });
    EXPECT_TRUE(Run(view, BrowseView::kCmdPageSetup));
    EXPECT_EQ(GetTopMargin(), 150);
}

// Two modal dialogs are open here, one inside the other. Each is driven by a timer that is started
// before the call that opens it.
TEST_F(GridPrintTest, PrintSetupInsideTheDialogChangesThePrinterLineAtOnce)
{
    BrowseView& view = MakeView({QStringLiteral("Adams")});
    PrinterEntry laser;
    laser.name = QStringLiteral("laser");
    laser.where = QStringLiteral("Room 4");
    laser.bDefault = true;
    PrinterEntry colour;
    colour.name = QStringLiteral("colour");
    colour.where = QStringLiteral("ipp://print.local/printers/colour");
    m_printers.printers = {laser, colour};
    QString before;
    QString after;
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<PrintGridDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        before = FindControlAs<QLabel>(dlg, PrintGridDlg::kIdPrinter)->text();
        // Started before the click below, because click() comes back only when Print Setup has
        // closed again. The inner timer fires in that second dialog's event loop.
        QTimer::singleShot(0, [] {
            auto* setup = dynamic_cast<PrintSetupDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            FindControlAs<QAbstractButton>(setup, PrintSetupDlg::kIdSpecific)->setChecked(true);
            // Index 1 is the second printer of the list set above, "colour"; "laser" is the
            // default and comes first.
            FindControlAs<QComboBox>(setup, PrintSetupDlg::kIdPrinters)->setCurrentIndex(1);
            setup->OnOK();
        });
        FindControlAs<QAbstractButton>(dlg, PrintGridDlg::kIdPrintSetup)->click();
        // Handles events still waiting after Print Setup has closed, before the label is read. The
        // Print dialog itself remains open, so the new line has to appear without reopening it.
        QApplication::processEvents();
        after = FindControlAs<QLabel>(dlg, PrintGridDlg::kIdPrinter)->text();
        static_cast<QDialog*>(dlg)->reject();
    });
    EXPECT_FALSE(GridPrint::PrintGrid(view.Grid(), nullptr, Path(QStringLiteral("never.pdf"))));
    EXPECT_EQ(before, QStringLiteral("laser on Room 4"));
    EXPECT_EQ(after, QStringLiteral("colour on ipp://print.local/printers/colour"));
}

TEST_F(GridPrintTest, TaggedRowsPrintInTheTagColour)
{
    BrowseView& view = MakeView({QStringLiteral("Adams"), QStringLiteral("Baker")});
    TableGrid& grid = view.Grid();
    // Row 1 is Baker, as rows count from 0; Adams stays untagged for comparison.
    ASSERT_TRUE(grid.ToggleTag(1));
    std::map<QString, QColor> colours;
    RecordPages(grid, GridPrintBlock::FromSettings(grid, true), QString(), &colours);
    // Both names must be present, because operator[] on the map would otherwise add an invalid
    // colour and the comparisons would be about that.
    ASSERT_TRUE(colours.count(QStringLiteral("Adams")) && colours.count(QStringLiteral("Baker")));
    EXPECT_NE(colours[QStringLiteral("Baker")], colours[QStringLiteral("Adams")]);
    // The expected colour comes from the model's foreground role, so print and grid must agree
    // without the test fixing a colour.
    EXPECT_EQ(colours[QStringLiteral("Baker")],
              grid.Model().data(grid.Model().index(1, 0), Qt::ForegroundRole).value<QColor>());
}

TEST_F(GridPrintTest, BorderShadowsAndGridlinesAreDrawnOnlyWhenChosen)
{
    BrowseView& view = MakeView({QStringLiteral("Adams"), QStringLiteral("Baker")});
    struct Case {
        bool bBorder, bShadows, bGridlines;
        bool bLines, bRects;
    };
    // The first three flags are the options, the last two say whether lines and rectangles are
    // expected. Gridlines give lines only, the border rectangles only, the shadows both.
    const Case cases[] = {
        {false, false, false, false, false},
        {false, false, true, true, false},
        {true, false, false, false, true},
        {false, true, false, true, true},   // shaded header cells with a line below
    };
    for (const Case& c : cases) {
        // Takes the stored settings as a base and sets the three options on the block itself, so
        // the stored values do not influence the result.
        GridPrintBlock block = GridPrintBlock::FromSettings(view.Grid(), true);
        block.bBorder = c.bBorder;
        block.bShadows = c.bShadows;
        block.bGridlines = c.bGridlines;
        TextRecorder device(2550, 3300, 300);
        QPainter painter(&device);
        GridPrinter(view.Grid(), block).Render(painter, [&](int page) {
            if (page > 1)
                device.NewPage();
            return true;
        });
        painter.end();
        EXPECT_EQ(device.lines > 0, c.bLines) << c.bBorder << c.bShadows << c.bGridlines;
        EXPECT_EQ(device.rects > 0, c.bRects) << c.bBorder << c.bShadows << c.bGridlines;
    }
}

TEST_F(GridPrintTest, APrinterThatIsGoneShowsNoPreview)
{
    BrowseView& view = MakeView({QStringLiteral("Adams")});
    PrinterEntry laser;
    laser.name = QStringLiteral("laser");
    laser.bDefault = true;
    m_printers.printers = {laser};
    // The chosen printer is not in the list. Although there is a default printer, the program must
    // report the missing one and not fall back to it.
    m_app.SetDevNames(QStringLiteral("gone"));
    bool bShown = false;
    QTimer::singleShot(0, [&] {
        // A plain test instead of an assertion, since finding no preview is the expected outcome.
        // If one does appear it is closed, so the test cannot hang in it.
        if (auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            bShown = true;
            dlg->reject();
        }
    });
    // The command counts as handled even though it only shows a message.
    EXPECT_TRUE(Run(view, BrowseView::kCmdFilePrintPreview));
    // Without a modal dialog nothing may have run the timer yet. It has to fire here, while
    // bShown, which it refers to, still exists.
    QApplication::processEvents();
    EXPECT_FALSE(bShown);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Unable to create default printer DC."));
}

}  // namespace

TEST_F(GridPrintTest, ATextTooWideForItsColumnIsCutWithAnEllipsisInsideTheMargins)
{
    const QString longName = QStringLiteral("Featherstonehaugh-Cholmondeley-Marjoribanks-Worthington-Smythe");
    BrowseView& view = MakeView({longName, QStringLiteral("Adams")});
    TableGrid& grid = view.Grid();
    TextRecorder device(2550, 3300, 300);
    {
        // The painter lives in a block of its own, so it has finished with the device before the
        // recorded boxes are read.
        QPainter painter(&device);
        GridPrinter(grid, GridPrintBlock::FromSettings(grid, true), QStringLiteral("Contacts")).Render(painter, [&](int page) {
            if (page > 1)
                device.NewPage();
            return true;
        });
    }
    // Half-inch margins at 300 dpi.
    const QRectF area(150, 150, 2550 - 300, 3300 - 300);
    bool bCut = false;
    for (const auto& [text, box] : device.boxes) {
        EXPECT_NE(text, longName);
        // 0x2026 is the ellipsis character. The cut name must keep its beginning and end in that
        // single character, not in three full stops.
        if (text.startsWith(QLatin1String("Feather")) && text.endsWith(QChar(0x2026)))
            bCut = true;
        // Half a pixel of tolerance allows for rounding in the text measurements. All texts are
        // checked, including title, headers and page number.
        EXPECT_GE(box.left(), area.left() - 0.5) << text.toStdString();
        EXPECT_LE(box.right(), area.right() + 0.5) << text.toStdString();
        EXPECT_GE(box.top(), area.top() - 0.5) << text.toStdString();
        EXPECT_LE(box.bottom(), area.bottom() + 0.5) << text.toStdString();
    }
    EXPECT_TRUE(bCut);
    EXPECT_TRUE(device.pages.front().contains(QStringLiteral("Adams")));
}
