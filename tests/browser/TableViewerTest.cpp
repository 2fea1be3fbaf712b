// The table viewer on real table files: all fields in the grid (hidden ones
// in the internal mode), the record count, files that are not tables
// refused without anything being made, another file chosen or cancelled,
// the Notes button by the table's memo, deleting rows, and the find,
// global update, print and sort tools.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/find/FindFieldDlg.h"
#include "browser/find/GlobalUpdateDlg.h"
#include "browser/layout/Layout.h"
#include "browser/print/PrintGridDlg.h"
#include "browser/layout/SelectSortDlg.h"
#include "browser/view/TableGrid.h"
#include "browser/commands/TableViewerDlg.h"
#include "db/DbProgress.h"
#include "db/Record.h"
#include "framework/base/ControlId.h"
#include "util/Directories.h"
#include "support/GuiDriver.h"
#include "util/Seam.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

// Answers yes to IsInternalMode for as long as a SeamScope holds it in place. The grid then gets
// columns for fields that it otherwise leaves out, such as _Uid.
class InternalMode final : public DbProgress {
public:
    bool IsInternalMode() override { return true; }
};

// A viewer whose file dialog answers from a queue (none: Cancel).
class ScriptedViewer final : public TableViewerDlg {
public:
    using TableViewerDlg::TableViewerDlg;
    // One entry is used up per call of AskForFile. A path means that file was chosen and nullopt
    // means Cancel; once the queue is empty, each further call is a Cancel too, so a viewer that
    // keeps asking comes to an end.
    std::deque<std::optional<QString>> answers;
    // Counts each time the viewer asks for a file, cancelled ones included, so a test can tell
    // whether the dialog came back after a refusal.
    int asked = 0;
    // Sends the command id through the viewer's own routing, so a test exercises the same handler
    // lookup as a real command. The result says whether the routing took the command, not whether
    // it changed anything: a cancelled open still gives true.
    bool Run(unsigned id) { return RouteCommand({id, 0, nullptr}, this); }
    // Asks the viewer's update routing for the state of one command. The routing's return value is
    // dropped, so if no handler writes to ui the answer is whatever CommandUI starts with.
    bool Enabled(unsigned id)
    {
        CommandUI ui;
        ui.id = id;
        (void)RouteUpdateCommand(ui, this);
        return ui.enabled;
    }

protected:
    std::optional<QString> AskForFile() override
    {
        ++asked;
        if (answers.empty())
            return std::nullopt;
        // Both the path and the cancel flag are taken before pop_front, which destroys the front
        // entry. A cancel gives an empty string here, so the flag is needed to tell it from a
        // path.
        const QString next = answers.front().value_or(QString());
        const bool cancel = !answers.front().has_value();
        answers.pop_front();
        if (cancel)
            return std::nullopt;
        return next;
    }
};

class TableViewerTest : public DbFixture {
protected:
    // A sample table of the names in the data directory; its path.
    QString MakeSample(const QString& name, std::initializer_list<const char*> names)
    {
        SampleTable table(name);
        EXPECT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        // A newly opened sample table is expected to hold one record already. It is read here so
        // that the first name can overwrite it.
        EXPECT_EQ(table.First(), kDbOk);
        EXPECT_EQ(rec.Read(), kDbOk);
        bool bFirst = true;
        for (const char* n : names) {
            if (!bFirst)
                rec.Init();
            EXPECT_EQ(rec.SetString(SampleTable::kName, n), kDbOk);
            // The first name modifies the existing record and the later ones are inserted, so the
            // record count equals the number of names: three names make one Modify and two
            // Inserts. Inserting all three would leave four records.
            EXPECT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            bFirst = false;
        }
        const QString path = table.GetName();
        // The table is closed before the path is handed out, so the viewer opens the finished file
        // by itself.
        EXPECT_EQ(table.Close(), kDbOk);
        return path;
    }
    QString MakeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(GetDataDir()).absoluteFilePath(name);
        // The QFile is a local, so it is flushed and closed when the function returns and the
        // caller finds all the bytes on disk.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
};

TEST_F(TableViewerTest, ShowsEveryFieldAndTheRecordCount)
{
    const QString path = MakeSample("PEOPLE", {"Adams", "Baker", "Clark"});
    InternalMode internal;
    // Must be in place before the viewer is created, since Create builds the grid columns. It is
    // declared after internal and so ends before the object it refers to.
    SeamScope<DbProgress> scope(internal);
    ScriptedViewer viewer(nullptr, path);
    viewer.Create();
    ASSERT_TRUE(viewer.IsTableOpen());
    EXPECT_EQ(viewer.windowTitle(), path);
    EXPECT_EQ(viewer.Grid().NumRows(), 3);
    EXPECT_EQ(viewer.RecordCountText(), "3 record(s)");
    EXPECT_EQ(FindControl(&viewer, TableViewerDlg::kIdGrid), &viewer.Grid());
    QStringList titles;
    for (int c = 0; c < viewer.Grid().NumCols(); ++c)
        titles << viewer.Grid().GetColumnTitle(c);
    EXPECT_TRUE(titles.contains("Name")) << titles.join(',').toStdString();
    EXPECT_TRUE(titles.contains("_Uid")) << titles.join(',').toStdString();  // the internal mode shows hidden fields
}

TEST_F(TableViewerTest, AFileThatIsNotATableIsRefusedAndNothingIsMade)
{
    struct Case {
        const char* what;
        QString path;
        const char* message;
    };
    // The files are all made while this array is built, before the first case runs. The last case
    // has the right extension but no valid content, so it gets further than the others and fails
    // with the message of the open itself.
    const Case cases[] = {
        {"a text file", MakeFile("notes.txt", "just text\n"), "is not a table file."},
        {"no such file", QDir(GetDataDir()).absoluteFilePath("NOTHERE.DB"), "is not a table file."},
        {"a directory", GetDataDir(), "is not a table file."},
        {"garbage named like a table", MakeFile("JUNK.DB", QByteArray(4096, 'x')), "Error opening file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine's lock file of a refused open may stay; tables, counters and indexes may not.
        const auto files = [] { return QDir(GetDataDir()).entryList({"*.DB", "*.UID", "*.PX", "*.X*", "*.db"}, QDir::Files); };
        // Taken after the case files exist, so JUNK.DB is in both lists and only files added or
        // removed by the viewer make a difference. entryList sorts by name, which keeps the two
        // lists comparable.
        const QStringList before = files();
        // Without this, LastText could still return the message of the previous case and hide a
        // refusal that showed no box.
        m_boxes.boxes.clear();
        ScriptedViewer viewer(nullptr, c.path);
        // Execute is used and not Create, to show that a refused file ends the viewer with false
        // instead of leaving an empty window running.
        EXPECT_FALSE(viewer.Execute());
        EXPECT_FALSE(viewer.IsTableOpen());
        EXPECT_TRUE(m_boxes.LastText().contains(QLatin1String(c.message))) << m_boxes.LastText().toStdString();
        EXPECT_EQ(files(), before);  // no table, counter or index was made
    }
}

TEST_F(TableViewerTest, OpenAsksAgainAfterAFailureAndCancelKeepsTheTable)
{
    const QString first = MakeSample("FIRST", {"Adams"});
    const QString second = MakeSample("SECOND", {"Baker", "Clark"});
    const QString junk = MakeFile("junk.txt", "x");
    ScriptedViewer viewer(nullptr, first);
    viewer.Create();
    ASSERT_TRUE(viewer.IsTableOpen());

    viewer.answers = {std::nullopt};  // Cancel keeps the table shown
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdOpen));
    EXPECT_EQ(viewer.GetPath(), first);
    EXPECT_EQ(viewer.RecordCountText(), "1 record(s)");

    viewer.answers = {junk, second};  // refused, so the dialog comes back
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdOpen));
    // One question from the cancelled open above and two from this one: junk is refused, then
    // second is accepted.
    EXPECT_EQ(viewer.asked, 3);
    EXPECT_EQ(viewer.GetPath(), second);
    EXPECT_EQ(viewer.Grid().NumRows(), 2);
    EXPECT_EQ(viewer.RecordCountText(), "2 record(s)");
}

TEST_F(TableViewerTest, NotesOnlyForATableWithAMemo)
{
    Volume plain;
    plain.SetName(QDir(GetDataDir()).absoluteFilePath("PLAIN.DB"));
    const char* const names[] = {"Name"};
    const char* const codes[] = {"A20"};
    ASSERT_EQ(plain.CreateTable(names, codes, 1), kDbOk);
    struct Case {
        QString path;
        bool bNotes;
    };
    const Case cases[] = {
        {plain.GetName(), false},
        {MakeSample("MEMO", {"Adams"}), true},
    };
    for (const Case& c : cases) {
        ScriptedViewer viewer(nullptr, c.path);
        viewer.Create();
        ASSERT_TRUE(viewer.IsTableOpen()) << c.path.toStdString();
        EXPECT_EQ(viewer.Enabled(TableViewerDlg::kCmdNotes), c.bNotes) << c.path.toStdString();
        // Export is offered for both tables, so a disabled Notes comes from the missing memo and
        // not from the viewer disabling everything.
        EXPECT_TRUE(viewer.Enabled(TableViewerDlg::kCmdExport));
    }
}

TEST_F(TableViewerTest, DeletingRowsUpdatesTheRecordCount)
{
    const QString path = MakeSample("PEOPLE", {"Adams", "Baker", "Clark"});
    ScriptedViewer viewer(nullptr, path);
    viewer.Create();
    // No row is selected explicitly; the delete acts on the active row, here the second of three.
    ASSERT_TRUE(viewer.Grid().SetActiveRow(1));
    // The answer has to be queued before the command runs, as the question is asked inside Run. A
    // No must leave all three records, and the second attempt then starts from the same state.
    m_boxes.answers = {IDNO};
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdDelete));
    EXPECT_EQ(m_boxes.LastText(), "Delete selected records?");
    EXPECT_EQ(viewer.RecordCountText(), "3 record(s)");
    m_boxes.answers = {IDYES};
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdDelete));
    EXPECT_EQ(viewer.RecordCountText(), "2 record(s)");
    EXPECT_EQ(viewer.Grid().NumRows(), 2);
}

// The viewer's find, global update, print and sort tools on its own grid.
class TableViewerToolsTest : public TableViewerTest {
protected:
    // Names with their cities, the name reversed ("Adams" lives in "smadA").
    QString MakePeople()
    {
        SampleTable table(QStringLiteral("TOOLS"));
        EXPECT_TRUE(table.Open());
        Record& rec = table.GetRecord();
        EXPECT_EQ(table.First(), kDbOk);
        EXPECT_EQ(rec.Read(), kDbOk);
        bool bFirst = true;
        for (const QString& name : {QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Clark")}) {
            if (!bFirst)
                rec.Init();
            QString city = name;
            // Reversing makes the city order the opposite of the name order: kralC, rekaB, smadA
            // belong to Clark, Baker, Adams. A sort by city can therefore not be mistaken for the
            // original order.
            std::reverse(city.begin(), city.end());
            EXPECT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
            EXPECT_EQ(rec.SetString(SampleTable::kCity, city), kDbOk);
            EXPECT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            bFirst = false;
        }
        const QString path = table.GetName();
        EXPECT_EQ(table.Close(), kDbOk);
        return path;
    }
    template <class T>
    static void WhenShown(const std::function<void(T&)>& act, bool* bSeen)
    {
        QTimer::singleShot(0, [act, bSeen] {
            auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget());
            // A missing dialog or one of another type gives null. The assertion leaves only this
            // lambda, so bSeen stays false and the test must check it after Run.
            ASSERT_NE(dlg, nullptr);
            Watchdog(dlg);
            *bSeen = true;
            act(*dlg);
        });
    }
    static void SelectItem(QWidget& dlg, unsigned listId, const QString& text, Qt::MatchFlags how)
    {
        auto* list = FindControlAs<QListWidget>(&dlg, listId);
        ASSERT_NE(list, nullptr);
        // The callers match the end of the text, so an entry may have something in front of the
        // field or sort name. The first match wins. A failed assertion returns from this helper
        // only, and the caller's steps go on.
        const auto found = list->findItems(text, how);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    static QStringList NamesInOrder(Volume& table)
    {
        QStringList names;
        // Walks the table in the order of its current index, so the result shows which sort is
        // active. It moves the table's position, and any result other than kDbOk ends the walk; an
        // error thus shows up as a list that is too short.
        for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
            EXPECT_EQ(table.GetRecord().Read(), kDbOk);
            names << table.GetRecord().GetString(SampleTable::kName);
        }
        return names;
    }
    static int ColumnTitled(TableGrid& grid, const QString& title)
    {
        for (int c = 0; c < grid.NumCols(); ++c)
            if (grid.GetColumnTitle(c) == title)
                return c;
        // No such column; callers check for this before using the number as a column.
        return -1;
    }
};

TEST_F(TableViewerToolsTest, TheToolsAreOfferedOnceATableIsOpen)
{
    ScriptedViewer viewer(nullptr, MakePeople());
    viewer.Create();
    ASSERT_TRUE(viewer.IsTableOpen());
    for (const unsigned id : {TableViewerDlg::kCmdFind, TableViewerDlg::kCmdGlobalUpdate, TableViewerDlg::kCmdPrint,
                              TableViewerDlg::kCmdSort})
        EXPECT_TRUE(viewer.Enabled(id)) << id;
}

TEST_F(TableViewerToolsTest, FindMovesTheGridToTheRowFoundAndStaysOpen)
{
    ScriptedViewer viewer(nullptr, MakePeople());
    viewer.Create();
    // Starts on the first row, so ending on row 2, where Clark is, proves that the find moved it.
    ASSERT_TRUE(viewer.Grid().SetActiveRow(0));
    bool bSeen = false;
    // Filled in while the dialog is still open. The value -1 is no row, so it can't pass for a
    // result if the lambda never gets that far.
    std::int32_t rowWhileOpen = -1;
    TableGrid* grid = &viewer.Grid();
    WhenShown<FindFieldDlg>([grid, &rowWhileOpen](FindFieldDlg& dlg) {
        EXPECT_EQ(dlg.Item(FindDlg::kIdTag), nullptr);   // no tag buttons here
        SelectItem(dlg, FindDlg::kIdFields, QStringLiteral("Name"), Qt::MatchEndsWith);
        FindControlAs<QComboBox>(&dlg, FindDlg::kIdValue)->setEditText(QStringLiteral("Clark"));
        // The text was set directly on the control, so the test hands the dialog the matching
        // command itself before pressing Find Next.
        dlg.OnCommand({FindDlg::kIdValue, 768, nullptr});
        dlg.OnCommand({FindDlg::kIdFindNext, 0, nullptr});
        rowWhileOpen = grid->GetActiveRow();
        EXPECT_TRUE(dlg.isVisible());   // a find does not close it
        dlg.OnCancel();
    }, &bSeen);
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdFind));
    ASSERT_TRUE(bSeen);
    EXPECT_EQ(rowWhileOpen, 2);
    EXPECT_EQ(viewer.Grid().GetActiveRow(), 2);
}

TEST_F(TableViewerToolsTest, GlobalUpdateSetsTheFieldInEverySelectedRow)
{
    ScriptedViewer viewer(nullptr, MakePeople());
    viewer.Create();
    // The update covers the selected rows, so all three are selected before the dialog opens.
    viewer.Grid().SelectAll();
    m_boxes.answers = {IDYES};
    bool bSeen = false;
    WhenShown<GlobalUpdateDlg>([](GlobalUpdateDlg& dlg) {
        SelectItem(dlg, GlobalUpdateDlg::kIdFields, QStringLiteral("Count"), Qt::MatchEndsWith);
        dlg.OnCommand({GlobalUpdateDlg::kIdFields, 1, nullptr});
        FindControlAs<QComboBox>(&dlg, GlobalUpdateDlg::kIdValue)->setEditText(QStringLiteral("42"));
        dlg.OnCommand({GlobalUpdateDlg::kIdGo, 0, nullptr});
    }, &bSeen);
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdGlobalUpdate));
    ASSERT_TRUE(bSeen);
    Volume& table = viewer.GetVolume();
    int rows = 0;
    for (DbResult r = table.First(); r == kDbOk; r = table.Next(), ++rows) {
        ASSERT_EQ(table.GetRecord().Read(), kDbOk);
        EXPECT_EQ(table.GetRecord().GetShort(SampleTable::kCount), 42);
    }
    // The loop would pass without a single check if First failed, so the number of rows visited is
    // checked as well.
    EXPECT_EQ(rows, 3);
}

TEST_F(TableViewerToolsTest, PrintOffersTheGridPrintDialog)
{
    ScriptedViewer viewer(nullptr, MakePeople());
    viewer.Create();
    bool bSeen = false;
    // The cast in WhenShown already proves that the right dialog came up, so it is cancelled at
    // once and nothing is printed.
    WhenShown<PrintGridDlg>([](PrintGridDlg& dlg) { dlg.OnCancel(); }, &bSeen);
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdPrint));
    EXPECT_TRUE(bSeen);
}

TEST_F(TableViewerToolsTest, AHeaderDoubleClickSortsBySelectedColumnsAndSelectSortSwitchesBack)
{
    ScriptedViewer viewer(nullptr, MakePeople());
    viewer.Create();
    Volume& table = viewer.GetVolume();
    TableGrid& grid = viewer.Grid();
    const int city = ColumnTitled(grid, QStringLiteral("City"));
    ASSERT_GE(city, 0);
    // The starting order by name, so that the change below is known to come from the sort.
    ASSERT_EQ(NamesInOrder(table), (QStringList{"Adams", "Baker", "Clark"}));

    grid.SelectColumn(city, GridBase::SelectMode::Replace);
    // The signal is emitted directly in place of a mouse event. The sort uses the selected
    // columns, which is why the City column is selected first.
    emit grid.horizontalHeader()->sectionDoubleClicked(city);
    // Index 0 is the primary one, so any other number means that the table has been switched to a
    // different index.
    ASSERT_NE(table.GetCurrentIndex(), 0);
    EXPECT_EQ(NamesInOrder(table), (QStringList{"Clark", "Baker", "Adams"}));   // by the reversed names
    EXPECT_EQ(viewer.SortText(), QStringLiteral("Sort: ") + table.GetIndexName());
    EXPECT_EQ(grid.NumRows(), 3);

    // Back to the primary index through the Select Sort dialog.
    bool bSeen = false;
    WhenShown<SelectSortDlg>([](SelectSortDlg& dlg) {
        SelectItem(dlg, SelectSortDlg::kIdSorts, QStringLiteral("(Primary)"), Qt::MatchEndsWith);
        dlg.OnCommand({SelectSortDlg::kIdSorts, 1, nullptr});
        dlg.OnOK();
    }, &bSeen);
    EXPECT_TRUE(viewer.Run(TableViewerDlg::kCmdSort));
    ASSERT_TRUE(bSeen);
    EXPECT_EQ(table.GetCurrentIndex(), 0);
    EXPECT_EQ(NamesInOrder(table), (QStringList{"Adams", "Baker", "Clark"}));
    // The label has to follow the switch back too, not just the first sort.
    EXPECT_EQ(viewer.SortText(), QStringLiteral("Sort: ") + table.GetIndexName());
}

TEST_F(TableViewerToolsTest, ACellDoubleClickDoesNotSort)
{
    ScriptedViewer viewer(nullptr, MakePeople());
    viewer.Create();
    TableGrid& grid = viewer.Grid();
    // A column is selected as in the header test, so a sort would have something to work with. The
    // index staying at 0 then shows that opening a record from a cell doesn't start one.
    grid.SelectColumn(1, GridBase::SelectMode::Replace);
    grid.OpenRecord(1, 0);
    EXPECT_EQ(viewer.GetVolume().GetCurrentIndex(), 0);
}

}  // namespace
