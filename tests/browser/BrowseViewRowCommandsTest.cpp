// The browse view's row commands: when each menu item is offered, Copy to
// the clipboard, the tag commands and their keys, Notes, the double click,
// Tab to the next pane, Delete of many rows that the busy dialog stops, and
// the import of a previous version's table that refuses what is not one
// before a row of the current table goes.
#include "BrowseViewFixture.h"

#include "browser/commands/BrowseCommands.h"
#include "browser/view/GridContextMenu.h"
#include "browser/io/PreviousVersionImport.h"
#include "db/Blob.h"
#include "db/TableSchema.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/dialogs/BusyDlg.h"
#include "framework/edits/ControlEdit.h"
#include "framework/sound/SoundOutput.h"
#include "support/GuiDriver.h"
#include "framework/mdi/MdiSubWindow.h"
#include "framework/mdi/MdiWorkspace.h"
#include "support/NotesEditorAnswer.h"
#include "util/ChildProcess.h"
#include "util/Directories.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A table without a memo field.
class PlainTable final : public Volume {
public:
    static constexpr SchemaField kFields[] = {{"Name", "A30"}, {"_Uid", "I"}};
    static constexpr std::uint16_t kKeys[] = {1, 2};
    static constexpr TableSchema kSchema {kFields, kKeys, 2, {}, 1, "Plain"};
    // The 2 is the number of the _Uid field counted from one, the same count by which TableNames
    // reads Name as field 1. It has to follow kFields if a field is put before _Uid.
    PlainTable() { SetName(QStringLiteral("PLAIN"), 2, 0); }
    // Reports the same view type as SampleTable, so what sets the two tables apart for the view is
    // their name and schema, not their type.
    std::uint16_t GetViewType() override { return SampleTable::kViewType; }
    bool IsValidTable() override { return IsValidSchemaTable(kSchema); }
    QString GetDefaultName() override { return QStringLiteral("PLAIN"); }
    bool Create() override { return CreateFromSchema(kSchema); }
    bool CreateIndexes(bool bOnlyMissing) override { return CreateSchemaIndexes(kSchema, bOnlyMissing); }
};

// A view whose record dialog only counts, and which takes the sort command.
class RecordingView final : public BrowseView {
public:
    using BrowseView::BrowseView;
    // Notes the mode and returns false instead of opening a dialog, so a test can run an edit
    // command to its end without anyone to answer it. The double click test gets 0 for a double
    // click or Enter and 1 for Ins.
    bool EditRecord(RecordEditMode mode, const LinkInfo*) override
    {
        modes.push_back(mode);
        return false;
    }
    // Takes the sort command alone. Everything else must still reach BrowseView::OnCommand,
    // because an edit command ends in EditRecord above only by that way.
    bool OnCommand(const CommandRecord& command) override
    {
        if (command.id == kCmdSortBySelection) {
            ++sorts;
            return true;
        }
        return BrowseView::OnCommand(command);
    }
    std::vector<int> modes;
    int sorts = 0;
};

// A view that only notes the commands it is given.
class CommandLog final : public BrowseView {
public:
    using BrowseView::BrowseView;
    // Answers true without calling the base class, so a logged command has no effect: Ctrl+D can
    // be tried on a view with rows and nothing is deleted or asked.
    bool OnCommand(const CommandRecord& command) override
    {
        ids.push_back(command.id);
        return true;
    }
    std::vector<unsigned> ids;
};

// Reports a device that is not playing and accepts every sound, but counts only Beep. A test can
// then tell a refused move from a silent one by the difference in beeps.
class CountingSound final : public SoundOutput {
public:
    bool HasDevice() const override { return true; }
    bool IsPlaying() const override { return false; }
    bool Play(const QString&, bool, bool) override { return true; }
    void Stop() override {}
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// Walks the table from its first row to its end with the table's own record, so the cursor and
// record of the view's table are moved too; a caller that needs a certain row must go to it again
// afterwards. A row that cannot be read is left out, and so shows as a missing name in a
// comparison.
QStringList TableNames(Volume& table)
{
    QStringList names;
    Record& rec = table.GetRecord();
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        if (rec.Read() == kDbOk)
            names << rec.GetText(1);
    }
    return names;
}

class BrowseViewRowCommandsTest : public BrowseViewFixture {
protected:
    // The names are in alphabetical order, and the tests count on it: rows 0, 1 and 2 are Adams,
    // Baker and Clark.
    QStringList Abc() const { return {QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Clark")}; }
};

// Every case builds its own view, brings the grid into one state, then compares the listed
// commands twice: as the view answers for them and as the context menu shows them.
TEST_F(BrowseViewRowCommandsTest, EachItemIsOfferedAsTheSelectionTagsAndTableAllow)
{
    using Setup = std::function<void(TableGrid&)>;
    // An ASSERT inside one of these setup lambdas leaves the lambda only. A failed setup is
    // reported, but the checks of that case still run and may fail as a result.
    const auto activeRow = [](std::int32_t row) {
        return [row](TableGrid& grid) {
            grid.ClearSelection();
            ASSERT_TRUE(grid.SetActiveRow(row));
        };
    };
    // The active row is set last because the next and previous tag commands depend on where it
    // stands. With the only tag on row 1 and row 1 active there is nowhere to move; with the tag
    // on row 2 and row 0 active there is.
    const auto tagRows = [](std::vector<std::int32_t> rows, std::int32_t active) {
        return [rows, active](TableGrid& grid) {
            for (const std::int32_t r : rows)
                ASSERT_TRUE(grid.ToggleTag(r));
            grid.ClearSelection();
            ASSERT_TRUE(grid.SetActiveRow(active));
        };
    };
    // The map names just the commands a case is about. A command left out of it is not checked for
    // that case.
    struct Case {
        const char* what;
        bool bPlainTable;
        Setup setup;
        std::map<unsigned, bool> enabled;
    };
    const Case cases[] = {
        {"one row, no tags", false, activeRow(1),
         {{BrowseView::kCmdEdit, true}, {BrowseView::kCmdNotes, true}, {BrowseView::kCmdUntagAll, false},
          {BrowseView::kCmdNextTag, false}, {BrowseView::kCmdPrevTag, false}, {BrowseView::kCmdCopy, true},
          {BrowseView::kCmdAdd, true}, {BrowseView::kCmdDelete, true}, {BrowseView::kCmdPageSetup, true},
          {BrowseView::kCmdFilePrint, true}, {BrowseView::kCmdFilePrintPreview, true},
          {BrowseView::kCmdPrintSelection, true}, {BrowseView::kCmdTagUntag, true},
          {BrowseView::kCmdSelectRow, true}, {BrowseView::kCmdSelectColumn, true}, {BrowseView::kCmdSelectAll, true},
          {BrowseView::kCmdRefresh, true}, {BrowseView::kCmdImportPrevious, true},
          {BrowseView::kCmdPrintDefaultReport, true}, {BrowseView::kCmdStartEditing, true}}},
        {"several rows selected", false, [](TableGrid& grid) { grid.SelectAll(); },
         {{BrowseView::kCmdEdit, false}, {BrowseView::kCmdNotes, false}, {BrowseView::kCmdCopy, true},
          {BrowseView::kCmdDelete, true}}},
        {"a table without a memo field", true, activeRow(0),
         {{BrowseView::kCmdEdit, true}, {BrowseView::kCmdNotes, false}}},
        {"one tag, on the active row", false, tagRows({1}, 1),
         {{BrowseView::kCmdUntagAll, true}, {BrowseView::kCmdNextTag, false}, {BrowseView::kCmdPrevTag, false}}},
        {"one tag elsewhere", false, tagRows({2}, 0),
         {{BrowseView::kCmdUntagAll, true}, {BrowseView::kCmdNextTag, true}, {BrowseView::kCmdPrevTag, true}}},
        {"two tags", false, tagRows({0, 1}, 1),
         {{BrowseView::kCmdNextTag, true}, {BrowseView::kCmdPrevTag, true}}},
    };
    for (const Case& c : cases) {
        // The table's name is made from the case's text: blanks removed, cut to eight characters,
        // in capitals, so "one tag elsewhere" gives ONETAGEL and "one tag, on the active row"
        // gives ONETAG,O. A new case must differ from the others within those eight characters, or
        // it shares a table with one of them and finds its rows there.
        BrowseView& view = c.bPlainTable ? MakeViewOn(std::make_unique<PlainTable>(), Abc())
                                         : MakeViewOn(std::make_unique<SampleTable>(QString::fromUtf8(c.what).remove(' ')
                                                                                        .left(8).toUpper()),
                                                      Abc());
        c.setup(view.Grid());
        for (const auto& [id, bEnabled] : c.enabled)
            EXPECT_EQ(Enabled(view, id), bEnabled) << c.what << ": command " << id;
        // The context menu offers the same.
        const std::unique_ptr<QMenu> menu = GridContextMenu::Build(view.Grid());
        for (QAction* action : menu->actions()) {
            // An action without data gives 0. Actions whose number is not in the case's map are
            // passed over, and a command that is absent from the menu goes unnoticed here; the
            // next test asserts the presence of several.
            const unsigned id = action->data().toUInt();
            if (c.enabled.count(id)) {
                EXPECT_EQ(action->isEnabled(), c.enabled.at(id)) << c.what << ": menu " << id;
            }
        }
    }
}

TEST_F(BrowseViewRowCommandsTest, TheContextMenuOffersTheLinksTheColumnsAndSaveLayout)
{
    BrowseView& view = MakeView(Abc());
    ASSERT_TRUE(view.Grid().SetActiveRow(0));
    view.Grid().SelectRow(0, GridBase::SelectMode::Replace);
    const std::unique_ptr<QMenu> menu = GridContextMenu::Build(view.Grid());
    std::map<unsigned, bool> offered;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            offered[action->data().toUInt()] = action->isEnabled();
    for (const unsigned id : {BrowseView::kCmdSetHook, BrowseView::kCmdLinkToHook, BrowseView::kCmdShowLinks,
                              BrowseView::kCmdColumnInsert, BrowseView::kCmdColumnFormat, BrowseView::kCmdColumnRemove,
                              BrowseView::kCmdLayoutSave}) {
        // Presence has to be asserted before the map is read: operator[] adds a missing number as
        // false, which would match a command that is rightly disabled.
        ASSERT_TRUE(offered.count(id)) << id;
        // Enabled as the menu bar's item is.
        EXPECT_EQ(offered[id], Enabled(view, id)) << id;
    }
}

TEST_F(BrowseViewRowCommandsTest, ShowButtonBarTogglesTheBarAndItsCheck)
{
    BrowseView& view = MakeView(Abc());
    // Starts as the opposite of what the first call should report, and the second call again
    // expects the opposite of the value then held. A call that left the flag untouched would fail
    // both times.
    bool bChecked = false;
    EXPECT_TRUE(Enabled(view, BrowseView::kCmdShowButtonBar, &bChecked));
    EXPECT_TRUE(bChecked);
    EXPECT_TRUE(Run(view, BrowseView::kCmdShowButtonBar));
    EXPECT_TRUE(Enabled(view, BrowseView::kCmdShowButtonBar, &bChecked));
    EXPECT_FALSE(bChecked);
    EXPECT_FALSE(view.IsBarVisible());
}

TEST_F(BrowseViewRowCommandsTest, CopyPutsTheSelectedRowsOnTheClipboard)
{
    BrowseView& view = MakeView(Abc());
    TableGrid& grid = view.Grid();
    // Text left from an earlier copy could hold the same names, so the clipboard is emptied before
    // the key is sent.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(grid.SetActiveRow(0));
    grid.SelectRow(0, GridBase::SelectMode::Replace);
    // Add keeps row 0 selected where Replace would drop it. Two rows out of three are copied, so
    // Clark's absence shows that the selection counts and not the whole table.
    grid.SelectRow(1, GridBase::SelectMode::Add);
    SendKey(&grid, Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();   // the command is posted
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QLatin1String("Adams"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Baker"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Clark"))) << text.toStdString();
}

TEST_F(BrowseViewRowCommandsTest, TagKeysAndButtonsTagMoveAndBeepWhenThereIsNowhereToGo)
{
    CountingSound sound;
    // Declared after the sound it refers to, so it is destroyed before it.
    SeamScope<SoundOutput> soundScope(sound);
    BrowseView& view = MakeView(Abc());
    TableGrid& grid = view.Grid();
    // The bar's widgets carry their control number in decimal as object name, which is how the
    // label and the buttons below are found.
    auto* rowsText = view.findChild<QLabel*>(QString::number(BrowseView::kRowsTextId));
    ASSERT_NE(rowsText, nullptr);

    ASSERT_TRUE(grid.SetActiveRow(2));
    SendKey(&grid, Qt::Key_F7);
    QApplication::processEvents();   // the command is posted
    EXPECT_EQ(grid.NumTags(), 1);
    EXPECT_TRUE(grid.Tags().IsRowTagged(2));
    EXPECT_TRUE(rowsText->text().startsWith(QLatin1String("1 "))) << rowsText->text().toStdString();

    // Moves away from the tagged row 2, so that F9 has somewhere to go: it must land on row 2
    // without a beep. The two tries after that start on the only tag, leave the row as it is and
    // beep once apiece.
    ASSERT_TRUE(grid.SetActiveRow(0));
    grid.ClearSelection();
    SendKey(&grid, Qt::Key_F9);
    QApplication::processEvents();   // the command is posted   // next tag
    EXPECT_EQ(grid.GetActiveRow(), 2);
    EXPECT_EQ(sound.beeps, 0);
    EXPECT_TRUE(Run(view, BrowseView::kCmdNextTag));   // the only tag is here: nowhere to go
    EXPECT_EQ(grid.GetActiveRow(), 2);
    EXPECT_EQ(sound.beeps, 1);
    SendKey(&grid, Qt::Key_F8);
    QApplication::processEvents();   // the command is posted   // previous tag
    EXPECT_EQ(sound.beeps, 2);

    // The bar's buttons give the same commands.
    auto* untagAll = view.findChild<QAbstractButton*>(QString::number(BrowseView::kCmdUntagAll));
    ASSERT_NE(untagAll, nullptr);
    untagAll->click();
    QApplication::processEvents();   // the command is posted
    EXPECT_EQ(grid.NumTags(), 0);
    EXPECT_FALSE(rowsText->text().contains(QLatin1String("tagged"))) << rowsText->text().toStdString();
    // Called by hand, so what is tested is how the buttons follow from the present tags, not when
    // the view brings them up to date by itself.
    BrowseCommands::UpdateTagButtons(view);
    EXPECT_FALSE(untagAll->isEnabled());
    EXPECT_FALSE(view.findChild<QAbstractButton*>(QString::number(BrowseView::kCmdNextTag))->isEnabled());
    auto* tag = view.findChild<QAbstractButton*>(QString::number(BrowseView::kCmdTagUntag));
    ASSERT_NE(tag, nullptr);
    // With a selection the tag command works on all its rows and not just the active one, hence
    // three tags from one click.
    grid.SelectAll();
    tag->click();
    QApplication::processEvents();   // the command is posted
    EXPECT_EQ(grid.NumTags(), 3);
    BrowseCommands::UpdateTagButtons(view);
    EXPECT_TRUE(untagAll->isEnabled());
}

TEST_F(BrowseViewRowCommandsTest, NotesEditTheActiveRowsMemoUnderItsTitle)
{
    NotesEditorAnswer notes;
    notes.text = QStringLiteral("called back");
    BrowseView& view = MakeView(Abc());
    ASSERT_TRUE(view.Grid().SetActiveRow(1));
    ASSERT_TRUE(view.Grid().GoToRow(0));   // the active row counts, not where the table stands
    // The answer has to be ready before the command runs, since the editor is run and closed
    // within Run.
    notes.AnswerNextRun();
    EXPECT_TRUE(Run(view, BrowseView::kCmdNotes));
    ASSERT_EQ(notes.titles.size(), 1);
    EXPECT_EQ(notes.titles[0], QStringLiteral("Notes for Baker"));
    EXPECT_EQ(notes.limits[0], 32000);
    EXPECT_FALSE(notes.readOnly[0]);
    Volume& table = view.GetVolume();
    // Goes to Baker's row and reads it anew, so the memo compared is the one stored with that row
    // rather than whatever the record held after the command.
    ASSERT_TRUE(view.Grid().GoToRow(1));
    ASSERT_EQ(table.GetRecord().Read(), kDbOk);
    EXPECT_EQ(Blob(table.GetRecord(), SampleTable::kNotes).GetText(), QStringLiteral("called back"));
}

TEST_F(BrowseViewRowCommandsTest, DoubleClickEditsACellAndSortsByAHeader)
{
    RecordingView& view = MakeViewOn<RecordingView>(std::make_unique<SampleTable>(), Abc());
    TableGrid& grid = view.Grid();
    // The view must be shown first: the cell's rectangle and the header's positions below are
    // taken from the laid out grid and used as mouse positions.
    ShowActive(&view);
    const QRect cell = grid.visualRect(grid.model()->index(1, 0));
    SendMouse(grid.viewport(), QEvent::MouseButtonDblClick, cell.center());
    QApplication::processEvents();   // the command is posted
    ASSERT_EQ(view.modes.size(), 1u);
    EXPECT_EQ(view.modes[0], 0);

    // Whole columns selected: no edit.
    grid.SelectColumn(0, GridBase::SelectMode::Replace);
    // Sends the double click's message straight to the view, with no mouse position involved. The
    // count is compared here and again after the header's double click, when the events have been
    // processed, so an edit that was merely posted would be caught as well.
    SendWinMessage(&view, TableGrid::kMsgCellDoubleClick, 0, nullptr, 1);
    EXPECT_EQ(view.modes.size(), 1u);

    GridColumnHeader* header = grid.horizontalHeader();
    // The middle of the first section, well away from its edges, where Qt's header takes a double
    // click as one on the resize handle.
    const QPoint onHeader(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    SendMouse(header->viewport(), QEvent::MouseButtonDblClick, onHeader);
    QApplication::processEvents();   // the command is posted
    EXPECT_EQ(view.sorts, 1);
    EXPECT_EQ(view.modes.size(), 1u);

    // Enter edits, Ins adds.
    grid.ClearSelection();
    ASSERT_TRUE(grid.SetActiveRow(2));
    SendKey(&grid, Qt::Key_Return);
    QApplication::processEvents();   // the command is posted
    SendKey(&grid, Qt::Key_Insert);
    QApplication::processEvents();   // the command is posted
    EXPECT_EQ(view.modes, (std::vector<int>{0, 0, 1}));
    view.hide();
}

TEST_F(BrowseViewRowCommandsTest, TabMovesTheFocusToTheNextPaneOfItsOwnWindow)
{
    BrowseView& view = MakeView(Abc());
    MdiWorkspace frame;
    auto* child = new QWidget;
    auto* row = new QHBoxLayout(child);
    auto* folders = new QListWidget(child);
    row->addWidget(folders);
    row->addWidget(&view);
    frame.addSubWindow(new MdiSubWindow)->setWidget(child);
    auto* other = new QListWidget;   // a pane of another window of the frame
    frame.addSubWindow(new MdiSubWindow)->setWidget(other);
    ShowActive(&frame);
    // The window with the view must be the active one before the focus is set; the second window
    // was added after it.
    frame.setActiveSubWindow(frame.subWindowList().front());
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
    };
    // The window has two panes, so forward and backward both lead from the grid to the folder
    // list. Qt delivers Shift+Tab as Key_Backtab with the Shift modifier.
    const Case cases[] = {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}};
    for (const Case& c : cases) {
        view.Grid().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &view.Grid());
        SendKey(&view.Grid(), c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), folders) << c.key;
    }
    // The view is handed out by MakeView as a reference, while a Qt parent deletes its children.
    // It is taken out of the layout and left without a parent so that the frame does not delete it
    // at the end of the test.
    row->removeWidget(&view);
    view.setParent(nullptr);
}

TEST_F(BrowseViewRowCommandsTest, DeletingManyRowsStopsWhenTheBusyDialogIsCancelled)
{
    BrowseView& view = MakeView(NumberedNames("Row", 60));
    TableGrid& grid = view.Grid();
    grid.SelectAll();
    m_boxes.answers = {IDYES};
    // Run does not return until the delete is over, so the cancel must come from inside it. A
    // timer of 0 ms fires whenever events are processed during the delete, looks for a visible
    // BusyDlg among the top level windows and cancels it once; the counter keeps later ticks from
    // doing so again.
    QTimer cancel;
    int cancelled = 0;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* busy = dynamic_cast<BusyDlg*>(w); busy && busy->isVisible() && cancelled == 0) {
                ++cancelled;
                busy->OnCancel();
            }
        }
    });
    cancel.start(0);
    EXPECT_TRUE(Run(view, BrowseView::kCmdDelete));
    cancel.stop();
    EXPECT_EQ(cancelled, 1);
    const QStringList left = TableNames(view.GetVolume());
    // How many rows go before the cancel takes hold depends on timing, so only the bounds are
    // fixed: some rows are gone and some are left. The grid must then show as many rows as the
    // table still has.
    EXPECT_GT(left.size(), 0);
    EXPECT_LT(left.size(), 60);
    EXPECT_EQ(grid.NumRows(), left.size());
}

// A row whose delete fails (another process holds its record) keeps its tag,
// and the tags after it stay on their rows.
TEST_F(BrowseViewRowCommandsTest, ARowThatCouldNotBeDeletedKeepsItsTagAndTheOthersTheirRows)
{
    BrowseView& view = MakeView({QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Clark"),
                                 QStringLiteral("Davis"), QStringLiteral("Evans")});
    TableGrid& grid = view.Grid();
    Volume& table = view.GetVolume();
    for (const std::int32_t row : {1, 2, 4})   // Baker, Clark, Evans
        ASSERT_TRUE(grid.ToggleTag(row));
    ASSERT_TRUE(grid.GoToRow(2));
    // The record must be read before its uid is taken, as the uid names the row, Clark's, that the
    // child is to lock.
    ASSERT_EQ(table.GetRecord().Read(), kDbOk);
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert("TESSARY_CHILD_UID", QString::number(table.GetRecord().GetUid()));
    orders.insert("TESSARY_CHILD_ACTION", "lock");
    auto child = StartChildTest("DbDialogChild.DISABLED_LockOrDeleteRecord", orders);
    QByteArray out;
    // Collects the child's output until it reports success or failure. waitForReadyRead returns
    // false after 60 seconds without output or when the child ends, which leaves the loop and lets
    // the assertion below print what came. The delete must not start before DONE, or the record
    // might not be locked yet.
    while (!out.contains("DONE") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("DONE")) << out.toStdString();

    grid.SelectRow(0, GridBase::SelectMode::Replace);   // Adams goes
    grid.SelectRow(2, GridBase::SelectMode::Add);       // Clark is held
    view.DeleteSelectedRows();
    // Sent only after the delete has been tried, so that Clark's record stays held all through it.
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));

    EXPECT_EQ(TableNames(table), (QStringList{"Baker", "Clark", "Davis", "Evans"}));
    QStringList tagged;
    // Once Adams is gone the rows move up by one: the tags set on rows 1, 2 and 4 must now be
    // found on 0, 1 and 3. The names are read through the grid's rows, so a tag left on its old
    // number would show as Davis in place of Clark or Evans.
    for (std::int32_t row = 0; row < grid.NumRows(); ++row) {
        if (grid.FindTag(row, 0) < 0)
            continue;
        ASSERT_TRUE(grid.GoToRow(row));
        ASSERT_EQ(table.GetRecord().Read(), kDbOk);
        tagged << table.GetRecord().GetString(1);
    }
    EXPECT_EQ(tagged, (QStringList{"Baker", "Clark", "Evans"}));
}

// Closing with a changed layout the user chose to keep: a layout that cannot be
// stored keeps the window open, changed, rather than losing it.
TEST_F(BrowseViewRowCommandsTest, ALayoutThatCannotBeSavedOnClosingKeepsTheWindowOpen)
{
    BrowseView& view = MakeView(Abc());
    // Marking the layout as changed is enough to have the question asked on saving; no column
    // needs to be altered.
    view.Grid().GetLayout().SetChanged(true);
    LayoutVol holder;   // another cursor holds the table lock: the write is refused
    ASSERT_TRUE(holder.Open());
    ASSERT_EQ(holder.LockTable(DbLockType::Write), kDbOk);
    m_boxes.answers = {IDYES};
    EXPECT_FALSE(view.OnSaveViewState());
    EXPECT_TRUE(view.Grid().GetLayout().IsChanged());
    ASSERT_EQ(holder.UnlockTable(DbLockType::Write), kDbOk);
    ASSERT_EQ(holder.Close(), kDbOk);
    // The layout still counts as changed after the refused write, so the same question comes
    // again. With the lock released the same answer now stores it, and the mark goes.
    m_boxes.answers = {IDYES};
    EXPECT_TRUE(view.OnSaveViewState());
    EXPECT_FALSE(view.Grid().GetLayout().IsChanged());
}

TEST_F(BrowseViewRowCommandsTest, ImportFromAPreviousVersionRefusesWhatIsNotOneOfOurTables)
{
    BrowseView& view = MakeView(Abc());
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("old"))));
    const QString oldTable = Path(QStringLiteral("old/SAMPLE.DB"));
    struct Case {
        const char* what;
        std::function<void()> make;
        QString path;
    };
    // Returns a function holding its own copies of path and bytes, run when its case comes up.
    // Truncate matters since several cases write the same file: without it the empty file would
    // keep the text of the case before. The file is closed as the function ends, before the import
    // opens it.
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        return [path, bytes] {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
    };
    // The order counts: the cases share a folder, and "no file" removes the SAMPLE.DB that the two
    // before it wrote.
    const Case cases[] = {
        {"a text file", writeFile(oldTable, "Name,City\nAdams,Leeds\n"), oldTable},
        {"an empty file", writeFile(oldTable, QByteArray()), oldTable},
        {"no file", [&] { QFile::remove(oldTable); }, oldTable},
        {"a directory", [&] { QDir().mkpath(Path(QStringLiteral("old/DIR.DB"))); }, Path(QStringLiteral("old/DIR.DB"))},
        {"a table of another name",
         [&] {
             // Opening creates a real table with SampleTable's own schema, closed again before the
             // import. What sets it apart from the file that the next test imports with success is
             // its name.
             SampleTable other(Path(QStringLiteral("old/OTHER.DB")));
             ASSERT_TRUE(other.Open());
             ASSERT_EQ(other.Close(), kDbOk);
         },
         Path(QStringLiteral("old/OTHER.DB"))},
    };
    for (const Case& c : cases) {
        c.make();
        QFile before(c.path);
        // If nothing can be opened at the path the bytes stay empty, and the comparison at the end
        // is skipped because that open fails too. Where there is a file, it must be left byte for
        // byte as it was.
        const QByteArray bytes = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        m_boxes.boxes.clear();
        // The question is answered with yes, so a false result comes from the refusal of the file
        // and not from the user.
        m_boxes.answers = {IDYES};
        EXPECT_FALSE(PreviousVersionImport::ImportFile(view, c.path)) << c.what;
        EXPECT_GE(m_boxes.boxes.size(), 2) << c.what;   // the question, then the refusal
        EXPECT_EQ(TableNames(view.GetVolume()), Abc()) << c.what;
        EXPECT_EQ(view.Grid().NumRows(), 3) << c.what;
        QFile after(c.path);
        if (after.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(after.readAll(), bytes) << c.what;
        }
    }
}

TEST_F(BrowseViewRowCommandsTest, ImportFromAPreviousVersionReplacesTheRowsAfterTheQuestion)
{
    BrowseView& view = MakeView(Abc());
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("old"))));
    {
        SampleTable old(Path(QStringLiteral("old/SAMPLE.DB")));
        ASSERT_TRUE(old.Open());
        FillNames(old, {QStringLiteral("Young"), QStringLiteral("Zeller")});
        ASSERT_EQ(old.Close(), kDbOk);
    }
    m_boxes.answers = {IDNO};
    EXPECT_FALSE(PreviousVersionImport::ImportFile(view, Path(QStringLiteral("old/SAMPLE.DB"))));
    // Exactly one box tells an answer of no from a refused file, which gives at least two in the
    // test above.
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_EQ(m_boxes.boxes[0].text,
              QStringLiteral("Convert selected file into current view?  All current records will be deleted."));
    EXPECT_EQ(TableNames(view.GetVolume()), Abc());

    m_boxes.answers = {IDYES};
    EXPECT_TRUE(PreviousVersionImport::ImportFile(view, Path(QStringLiteral("old/SAMPLE.DB"))));
    // The imported rows replace the old ones and are not added to them: two rows, where adding
    // would give five.
    EXPECT_EQ(TableNames(view.GetVolume()), (QStringList{QStringLiteral("Young"), QStringLiteral("Zeller")}));
    EXPECT_EQ(view.Grid().NumRows(), 2);
}

TEST_F(BrowseViewRowCommandsTest, SelectionCommandsAndTheMissingDefaultReport)
{
    BrowseView& view = MakeView(Abc());
    TableGrid& grid = view.Grid();
    ASSERT_TRUE(grid.SetActiveCell(1, 1));
    EXPECT_TRUE(Run(view, BrowseView::kCmdSelectRow));
    EXPECT_TRUE(grid.IsWholeRows());
    EXPECT_EQ(grid.CountSelectedRows(), 1);
    EXPECT_TRUE(Run(view, BrowseView::kCmdSelectAll));
    EXPECT_EQ(grid.CountSelectedRows(), 3);
    // Clears what Select All left, so that all rows being selected further down can only come from
    // the column command.
    grid.ClearSelection();
    ASSERT_TRUE(grid.SetActiveCell(1, 1));
    EXPECT_TRUE(Run(view, BrowseView::kCmdSelectColumn));
    EXPECT_TRUE(grid.IsAllRows());

    m_boxes.boxes.clear();
    // The command counts as handled although no report is found: Run is true and the user gets one
    // box naming the file, made of the reports directory, the table's name SAMPLE and the ending
    // .FP.
    EXPECT_TRUE(Run(view, BrowseView::kCmdPrintDefaultReport));
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Default report \"%1\" was not found.")
                                      .arg(QDir(GetReportsDir()).filePath(QStringLiteral("SAMPLE.FP"))));
}

TEST_F(BrowseViewRowCommandsTest, TaggingPastTheLimitSaysSoAndKeepsTheTagsMade)
{
    auto table = std::make_unique<SampleTable>();
    ASSERT_TRUE(table->Open());
    {
        Record& rec = table->GetRecord();
        // One transaction around all the inserts spares a commit for every one of the 30000 rows.
        // It is committed and the table closed before the view opens the same table.
        ASSERT_EQ(table->BeginTransaction(), kDbOk);
        for (const QString& name : NumberedNames("Row", TagList::kMaxTags)) {
            rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
            ASSERT_EQ(rec.Insert(), kDbOk);
        }
        ASSERT_EQ(table->CommitTransaction(), kDbOk);
    }
    ASSERT_EQ(table->Close(), kDbOk);
    BrowseView& view = MakeView({QStringLiteral("Blank")});   // on the same SAMPLE table
    TableGrid& grid = view.Grid();
    // The 30000 rows inserted above and one more from MakeView with its single name: 30001, one
    // past the limit. Fewer would let every row be tagged and no box appear.
    ASSERT_EQ(grid.NumRows(), TagList::kMaxTags + 1);
    grid.SelectAll();
    m_boxes.boxes.clear();
    EXPECT_TRUE(Run(view, BrowseView::kCmdTagUntag));
    // Tagging stops at the limit and keeps what it has made. The row too many brings a single box
    // and does not undo the rest.
    EXPECT_EQ(grid.NumTags(), TagList::kMaxTags);
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("The maximum number of tags allowed is 30000."));
}

}  // namespace

TEST_F(BrowseViewRowCommandsTest, TheAcceleratorKeysOfTheGridGiveTheirCommands)
{
    // The command numbers are written out instead of taken from BrowseView's constants, so a
    // changed value of a constant shows here as a failure.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        unsigned command;
    } cases[] = {
        {Qt::Key_T, Qt::ControlModifier, 12992}, {Qt::Key_N, Qt::ControlModifier, 13906},
        {Qt::Key_D, Qt::ControlModifier, 13905}, {Qt::Key_P, Qt::ControlModifier, 12923},
        {Qt::Key_F5, Qt::NoModifier, 13908},     {Qt::Key_C, Qt::ControlModifier, 13899},
    };
    CommandLog& view = MakeViewOn<CommandLog>(std::make_unique<SampleTable>(), Abc());
    for (const auto& c : cases) {
        view.ids.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&view.Grid(), &press);
        QApplication::processEvents();   // the command is posted
        // Compares the whole list, so a key that gives its command twice, or another one besides,
        // fails as well as one that gives none.
        EXPECT_EQ(view.ids, std::vector<unsigned>{c.command}) << c.command;
    }
}

TEST_F(BrowseViewRowCommandsTest, ShiftAndCtrlSpaceSelectTheRowAndTheColumnWithoutTyping)
{
    BrowseView& view = MakeView(Abc());
    TableGrid& grid = view.Grid();
    ASSERT_TRUE(grid.SetActiveRow(1));
    grid.ClearSelection();
    // The key is sent with its text, a blank, as a real key press would carry it; without the text
    // the check that no cell editing starts would prove little.
    SendKey(&grid, Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" "));
    QApplication::processEvents();   // the command is posted
    EXPECT_FALSE(grid.IsEditing());   // a space with Shift types nothing
    EXPECT_EQ(grid.CountSelectedRows(), 1);
    EXPECT_EQ(grid.CountSelectedColumns(), grid.NumCols());
    // Drops the row selected by Shift+Space, so that the column command starts from nothing and
    // has to select all rows itself.
    grid.ClearSelection();
    SendKey(&grid, Qt::Key_Space, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(grid.IsAllRows());
}
