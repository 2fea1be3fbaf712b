// Every menu command of a browse view, in one table: whether the view
// answers it and whether it is offered with no rows, one row, several rows
// selected, tags on and off the active row, a table without a memo field,
// a filter on, a stored search, a changed layout, a hidden bar and a report
// session open. Also Ctrl+C in the grid while a browse window's Edit menu
// (whose Copy has the same key) is installed, and printing with the default
// report through the report session.
#include "BrowseViewFixture.h"

#include "browser/find/BrowseFilterCommands.h"
#include "browser/find/BrowseFindCommands.h"
#include "browser/base/BrowserSettings.h"
#include "browser/print/ReportBridge.h"
#include "browser/print/ReportEngine.h"
#include "browser/view/RowFilter.h"
#include "db/TableSchema.h"
#include "framework/base/CommandIds.h"
#include "framework/mdi/MenuResource.h"
#include "support/GuiDriver.h"
#include "util/Directories.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A table without a memo field.
class NoMemoTable final : public Volume {
public:
    static constexpr SchemaField kFields[] = {{"Name", "A30"}, {"_Uid", "I"}};
    static constexpr std::uint16_t kKeys[] = {1, 2};
    static constexpr TableSchema kSchema {kFields, kKeys, 2, {}, 1, "NoMemo"};
    NoMemoTable() { SetName(QStringLiteral("NOMEMO"), 2, 0); }
    std::uint16_t GetViewType() override { return SampleTable::kViewType; }
    bool IsValidTable() override { return IsValidSchemaTable(kSchema); }
    QString GetDefaultName() override { return QStringLiteral("NOMEMO"); }
    bool Create() override { return CreateFromSchema(kSchema); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(kSchema, bOnlyMissing); }
};

// An engine whose designer stays open until the bridge ends the session,
// and whose runs record their path, destination and records.
class SessionEngine final : public ReportEngine {
public:
    int StartDesigner(const QString&, Host&) override { return 0; }
    int BeginRun(const QString& path, Destination destination, Host&) override
    {
        runPaths << path;
        runDestination = destination;
        return 0;
    }
    std::vector<FieldEntry>& Fields() override { return fields; }
    int TakeRecord() override
    {
        ++records;
        return 0;
    }
    void EndRun() override {}
    bool IsSessionActive() const override { return false; }
    bool QueryEndSession() override { return true; }

    QStringList runPaths;
    char runDestination = 0;
    int records = 0;
    std::vector<FieldEntry> fields;
};

// What a case sets up, as the enable rules read it.
struct Facts {
    bool bManySelected = false;   // more than one row selected
    bool bNoMemo = false;
    int tags = 0;
    bool bTagOnActive = false;    // the only tag is on the active row
    bool bAllColumns = false;     // every column of the layout selected
    bool bSearch = false;         // a stored search for Find Next
    bool bLayoutChanged = false;
    bool bBarHidden = false;
    bool bSession = false;        // a report session is open
};

enum class Rule {
    kAlways,
    kNoSession,       // no report window open and no report running
    kSearchStored,
    kOneRow,          // not more than one row selected
    kOneRowAndMemo,
    kAnyTag,
    kTagToGoTo,       // more than one tag, or one tag off the active row
    kColumnsLeft,     // fewer columns selected than the layout has
    kLayoutChanged,
    kDefaultLayout,   // a default layout is set (none here)
};

struct CommandRule {
    unsigned id;
    Rule rule;
};

constexpr CommandRule kRules[] = {
    {BrowseView::kCmdNewReport, Rule::kNoSession},
    {BrowseView::kCmdModifyReport, Rule::kNoSession},
    {BrowseView::kCmdPrintReport, Rule::kNoSession},
    {BrowseView::kCmdPreviewReport, Rule::kNoSession},
    {BrowseView::kCmdPrintDefaultReport, Rule::kNoSession},
    {BrowseView::kCmdPrintSelection, Rule::kAlways},
    {BrowseView::kCmdPageSetup, Rule::kAlways},
    {BrowseView::kCmdFilePrint, Rule::kAlways},
    {BrowseView::kCmdFilePrintPreview, Rule::kAlways},
    {BrowseView::kCmdExport, Rule::kAlways},
    {BrowseView::kCmdImport, Rule::kAlways},
    {BrowseView::kCmdImportPrevious, Rule::kAlways},
    {BrowseView::kCmdCopy, Rule::kAlways},
    {BrowseView::kCmdAdd, Rule::kAlways},
    {BrowseView::kCmdEdit, Rule::kOneRow},
    {BrowseView::kCmdDelete, Rule::kAlways},
    {BrowseView::kCmdFind, Rule::kAlways},
    {BrowseView::kCmdFindByKey, Rule::kAlways},
    {BrowseView::kCmdFindNext, Rule::kSearchStored},
    {BrowseView::kCmdNotes, Rule::kOneRowAndMemo},
    {BrowseView::kCmdGlobalUpdate, Rule::kAlways},
    {BrowseView::kCmdStartEditing, Rule::kAlways},
    {BrowseView::kCmdSelectFilter, Rule::kAlways},
    {BrowseView::kCmdLayoutSelect, Rule::kAlways},
    {BrowseView::kCmdLayoutManage, Rule::kAlways},
    {BrowseView::kCmdDefaultLayout, Rule::kDefaultLayout},
    {BrowseView::kCmdLayoutEdit, Rule::kAlways},
    {BrowseView::kCmdLayoutSave, Rule::kLayoutChanged},
    {BrowseView::kCmdColumnInsert, Rule::kAlways},   // far from 100 columns here
    {BrowseView::kCmdColumnFormat, Rule::kAlways},
    {BrowseView::kCmdColumnRemove, Rule::kColumnsLeft},
    {BrowseView::kCmdSelectSort, Rule::kAlways},
    {BrowseView::kCmdSortBySelection, Rule::kAlways},
    {BrowseView::kCmdFontsCells, Rule::kAlways},
    {BrowseView::kCmdFontsHeaders, Rule::kAlways},
    {BrowseView::kCmdTagUntag, Rule::kAlways},
    {BrowseView::kCmdUntagAll, Rule::kAnyTag},
    {BrowseView::kCmdNextTag, Rule::kTagToGoTo},
    {BrowseView::kCmdPrevTag, Rule::kTagToGoTo},
    {BrowseView::kCmdSelectRow, Rule::kAlways},
    {BrowseView::kCmdSelectColumn, Rule::kAlways},
    {BrowseView::kCmdSelectAll, Rule::kAlways},
    {BrowseView::kCmdShowButtonBar, Rule::kAlways},
    {BrowseView::kCmdRefresh, Rule::kAlways},
    {kCmdScrollBarChanged, Rule::kAlways},
    {kCmdTagColorChanged, Rule::kAlways},
};

bool Expected(Rule rule, const Facts& f)
{
    switch (rule) {
    case Rule::kAlways: return true;
    case Rule::kNoSession: return !f.bSession;
    case Rule::kSearchStored: return f.bSearch;
    case Rule::kOneRow: return !f.bManySelected;
    case Rule::kOneRowAndMemo: return !f.bManySelected && !f.bNoMemo;
    case Rule::kAnyTag: return f.tags > 0;
    case Rule::kTagToGoTo: return f.tags > 1 || (f.tags == 1 && !f.bTagOnActive);
    case Rule::kColumnsLeft: return !f.bAllColumns;
    case Rule::kLayoutChanged: return f.bLayoutChanged;
    case Rule::kDefaultLayout: return false;
    }
    return false;
}

class BrowseCommandStatesTest : public BrowseViewFixture {
protected:
    void TearDown() override
    {
        ReportBridge::Get().EndReportSession();
        BrowseViewFixture::TearDown();
    }
    static QStringList Abc() { return {QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Clark")}; }
    // A table name of its own for each case, so that no state carries over.
    static QString TableName(int n) { return QStringLiteral("CASE%1").arg(n); }
};

TEST_F(BrowseCommandStatesTest, EveryCommandIsAnsweredAndOfferedByItsRule)
{
    using Setup = std::function<void(BrowseView&)>;
    const auto tag = [](std::vector<std::int32_t> rows, std::int32_t active) {
        return [rows, active](BrowseView& view) {
            for (const std::int32_t r : rows)
                ASSERT_TRUE(view.Grid().ToggleTag(r));
            view.Grid().ClearSelection();
            ASSERT_TRUE(view.Grid().SetActiveRow(active));
        };
    };
    struct Case {
        const char* what;
        QStringList names;
        bool bNoMemoTable;
        Setup setup;
        Facts facts;
    };
    const Case cases[] = {
        // A table always keeps a record: a filter that matches none shows no rows.
        {"no rows", Abc(), false,
         [](BrowseView& v) {
             RowFilter none;
             none.name = QStringLiteral("None");
             none.expressions = {{false, SampleTable::kName, FilterOp::kEquals, QStringLiteral("Nobody")}};
             ASSERT_TRUE(ApplyViewFilter(v, std::move(none), true));
             ASSERT_EQ(v.Grid().NumRows(), 0);
         },
         {}},
        {"one row", {QStringLiteral("Adams")}, false, [](BrowseView& v) { ASSERT_TRUE(v.Grid().SetActiveRow(0)); }, {}},
        {"several rows selected", Abc(), false, [](BrowseView& v) { v.Grid().SelectAll(); },
         {.bManySelected = true, .bAllColumns = true}},
        {"one tag on the active row", Abc(), false, tag({1}, 1), {.tags = 1, .bTagOnActive = true}},
        {"one tag elsewhere", Abc(), false, tag({2}, 0), {.tags = 1}},
        {"two tags", Abc(), false, tag({0, 2}, 0), {.tags = 2}},
        // Its one visible column is the active cell's, so none may go.
        {"a table without a memo field", Abc(), true, [](BrowseView& v) { ASSERT_TRUE(v.Grid().SetActiveRow(0)); },
         {.bNoMemo = true, .bAllColumns = true}},
        {"a filter on", Abc(), false,
         [](BrowseView& v) {
             auto filter = std::make_unique<RowFilter>();
             filter->name = QStringLiteral("Some");
             v.SetFilter(std::move(filter));
         },
         {}},
        {"a stored search", Abc(), false,
         [](BrowseView& v) {
             SetFindFieldId(ViewSection(v), SampleTable::kName);
             SetFindSearchValue(ViewSection(v), QStringLiteral("Baker"));
         },
         {.bSearch = true}},
        {"a changed layout and a hidden bar", Abc(), false,
         [](BrowseView& v) {
             v.Grid().GetLayout().SetChanged(true);
             v.SetBarVisible(false);
         },
         {.bLayoutChanged = true, .bBarHidden = true}},
        {"a report session open", Abc(), false,
         [](BrowseView& v) { ReportBridge::Get().StartReportDesigner(v, true); },
         {.bSession = true}},
    };
    SessionEngine engine;
    SeamScope<ReportEngine> engineScope(engine);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportBridge::Get().EndReportSession();
        BrowseView& view = c.bNoMemoTable ? MakeViewOn(std::make_unique<NoMemoTable>(), c.names)
                                          : MakeViewOn(std::make_unique<SampleTable>(TableName(n++)), c.names);
        SetFindFieldId(ViewSection(view), 0);
        SetFindSearchValue(ViewSection(view), QString());
        c.setup(view);
        for (const CommandRule& r : kRules) {
            CommandUI ui;
            ui.id = r.id;
            (void)RouteUpdateCommand(ui, &view.Grid());
            EXPECT_TRUE(ui.handled) << "command " << r.id;
            EXPECT_EQ(ui.enabled, Expected(r.rule, c.facts)) << "command " << r.id;
        }
        bool bChecked = false;
        EXPECT_TRUE(Enabled(view, BrowseView::kCmdShowButtonBar, &bChecked));
        EXPECT_EQ(bChecked, !c.facts.bBarHidden);
        // Modify and Show All act on the view's filter and are offered with one.
        for (const unsigned id : {BrowseView::kCmdModifyFilter, BrowseView::kCmdShowAllRecords})
            EXPECT_EQ(Enabled(view, id), view.GetFilter() != nullptr) << "command " << id;
    }
}

TEST_F(BrowseCommandStatesTest, CtrlCInTheGridCopiesRowsWhileTheEditMenuIsInstalled)
{
    QMainWindow frame;
    BrowseView& view = MakeView(Abc());
    view.setParent(&frame);
    frame.setCentralWidget(&view);
    for (QMenu* menu : LoadMenuResource(kMenuEdit, &frame))
        frame.menuBar()->addMenu(menu);
    // The menu's Copy holds the same key for the whole application.
    bool bMenuCopy = false;
    for (QAction* action : frame.menuBar()->actions().front()->menu()->actions())
        bMenuCopy = bMenuCopy || action->shortcut() == QKeySequence(QStringLiteral("Ctrl+C"));
    ASSERT_TRUE(bMenuCopy);
    ShowActive(&frame);
    TableGrid& grid = view.Grid();
    grid.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    ASSERT_TRUE(grid.SetActiveRow(1));
    grid.SelectRow(1, GridBase::SelectMode::Replace);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();   // the grid's keys post their commands
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QLatin1String("Baker")))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QLatin1String("Adams")));
    view.setParent(nullptr);   // the fixture owns the view
}

TEST_F(BrowseCommandStatesTest, TheDefaultReportPrintsTheSelectionThroughTheReportSession)
{
    SessionEngine engine;
    SeamScope<ReportEngine> engineScope(engine);
    BrowseView& view = MakeView(Abc());
    const QString path = QDir(GetReportsDir()).filePath(QStringLiteral("SAMPLE.FP"));
    QDir().mkpath(GetReportsDir());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(600, '\0'));
    }
    TableGrid& grid = view.Grid();
    ASSERT_TRUE(grid.SetActiveRow(0));
    grid.SelectRow(0, GridBase::SelectMode::Replace);
    grid.SelectRow(2, GridBase::SelectMode::Add);

    EXPECT_TRUE(Run(view, BrowseView::kCmdPrintDefaultReport));
    ASSERT_EQ(engine.runPaths, QStringList{path});
    EXPECT_EQ(engine.runDestination, ReportEngine::kPrinter);
    EXPECT_EQ(engine.records, 2);   // the two selected rows, not the table
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(ReportBridge::Get().CanStartReport());   // the run's session is over

    // While another session is open the command is neither offered nor run.
    ReportBridge::Get().StartReportDesigner(view, true);
    EXPECT_FALSE(Enabled(view, BrowseView::kCmdPrintDefaultReport));
    EXPECT_TRUE(Run(view, BrowseView::kCmdPrintDefaultReport));
    EXPECT_EQ(engine.runPaths.size(), 1);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Report is already active."));
    ReportBridge::Get().EndReportSession();

    // Without the file: the message with its path, and no run.
    ASSERT_TRUE(QFile::remove(path));
    m_boxes.boxes.clear();
    EXPECT_TRUE(Run(view, BrowseView::kCmdPrintDefaultReport));
    EXPECT_EQ(engine.runPaths.size(), 1);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Default report \"%1\" was not found.").arg(path));
}

}  // namespace
