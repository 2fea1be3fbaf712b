// Find, filters and global update on a real sample table in a browse view,
// offscreen: every kind of search with Find Next (texts holding SQL's special
// characters too), the Find dialogs, filters stored, listed, applied with a
// sort, cleared and kept across a restart, the enable rules, and a global
// update that meets a record locked by another process.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/find/BrowseFilterCommands.h"
#include "browser/find/BrowseFindCommands.h"
#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/find/DefineFilterDlg.h"
#include "browser/find/FilterStore.h"
#include "browser/find/FilterVol.h"
#include "browser/find/FindFieldDlg.h"
#include "browser/layout/FieldPickList.h"
#include "browser/find/FindKeyDlg.h"
#include "browser/find/GlobalUpdateDlg.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/find/SelectFilterDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/DbProgress.h"
#include "framework/base/ControlId.h"
#include "support/GuiDriver.h"
#include "../util/ChildProcess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A document that opens its own sample table as it is made. Two of these give two independent
// volumes on the same table, which the test with a second window needs. The constructor uses
// EXPECT because an ASSERT returns from its function, which does not compile in a constructor.
class SampleDoc final : public TableDoc {
public:
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// One test record. The four people who are not active share the count 3, and the three active ones
// have 5, 7 and 9, so a condition on either field gives a result that is easy to name: count 3
// finds Adams, Bakers, O'Neil and Smyth, while at least 5 finds Baker 50%, Clark_x and Smith.
struct Person {
    const char* name;
    int count;
    bool active;
};

// In key order: the rows are numbered as listed.
constexpr Person kPeople[] = {
    {"Adams", 3, false}, {"Baker 50%", 5, true}, {"Bakers", 3, false}, {"Clark_x", 7, true},
    {"O'Neil", 3, false}, {"Smith", 9, true},    {"Smyth", 3, false},
};

// The fixture opens the layout volume, then a document with its browse view, and fills the table
// with the seven people. Tests send commands through the grid with Run() and Enabled(), handle
// modal dialogs through WithDialog(), and read the result from the rows with ActiveName() and
// Names(). Message boxes are collected in m_boxes, which also holds the answers to give. Document
// and view can be closed and opened again within a test to imitate a restart.
class FindFilterTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The volume gets its name before it is opened, and it is opened before Open() creates the
        // view.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        Open();
        Volume& table = *m_doc->GetVolume();
        Record& rec = table.GetRecord();
        ASSERT_EQ(table.First(), kDbOk);
        bool bFirst = true;
        for (const Person& p : kPeople) {
            if (bFirst)
                ASSERT_EQ(rec.Read(), kDbOk);
            else
                rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, QString::fromUtf8(p.name)), kDbOk);
            ASSERT_EQ(rec.SetShort(SampleTable::kCount, static_cast<std::int16_t>(p.count)), kDbOk);
            ASSERT_EQ(rec.SetShort(SampleTable::kActive, p.active ? 1 : 0), kDbOk);
            // The blank record that the new table starts with becomes Adams; the other six are
            // inserted. There are then exactly seven rows, and the row numbers in the tests match
            // the positions in kPeople.
            ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
            bFirst = false;
        }
        // The view was created while the table still held its one blank record, so it has to read
        // the rows again.
        View().Refresh();
    }
    void TearDown() override
    {
        // View and document go first, so that nothing is still using the shared volumes as they
        // are closed.
        Close();
        // A test may end without the filter volume open, so it is closed only if it is.
        if (GetFilterVol().IsOpen()) {
            EXPECT_EQ(GetFilterVol().Close(), kDbOk);
        }
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    // Makes a new document and view on the same stored data. Tests call it after Close() to see
    // what is kept from one run to the next.
    void Open()
    {
        m_doc = std::make_unique<SampleDoc>();
        m_view = std::make_unique<BrowseView>(*m_doc, BrowserTools::Instance());
        ASSERT_TRUE(m_view->Create());
        m_view->resize(600, 400);
    }
    void Close()
    {
        // The view was constructed on a reference to the document, so it has to go before it.
        m_view.reset();
        m_doc.reset();
    }
    BrowseView& View() { return *m_view; }
    TableGrid& Grid() { return m_view->Grid(); }
    // Asks the command's target for its state, starting at the grid. The EXPECT catches a command
    // that nobody answers, whose enabled value would mean nothing.
    bool Enabled(unsigned id)
    {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(RouteUpdateCommand(ui, &Grid()));
        return ui.enabled;
    }
    // Answers whether the command was handled, not whether it did what was asked. For a command
    // with a modal dialog it comes back after that dialog has closed.
    bool Run(unsigned id) { return RouteCommand({id, 0, nullptr}, &Grid()); }
    // Moves the volume to the grid's active row and reads the record from there, because the
    // shared record may still hold whatever was read or written last.
    QString ActiveName()
    {
        EXPECT_TRUE(Grid().GoToActiveRow());
        Record& rec = View().GetVolume().GetRecord();
        EXPECT_EQ(rec.Read(), kDbOk);
        return rec.GetString(SampleTable::kName);
    }
    // Collects the names in the order shown. The walk moves the volume and overwrites its record,
    // so a test that needs a certain record afterwards has to go to its row again.
    QStringList Names()
    {
        QStringList names;
        for (std::int32_t row = 0; row < Grid().NumRows(); ++row) {
            EXPECT_TRUE(Grid().GoToRow(row));
            Record& rec = View().GetVolume().GetRecord();
            EXPECT_EQ(rec.Read(), kDbOk);
            names << rec.GetString(SampleTable::kName);
        }
        return names;
    }
    // Runs the action while the next modal dialog of type T is up.
    template <typename T>
    static void WithDialog(const std::function<void(T&)>& act, bool* bSeen = nullptr)
    {
        // Must be called before the command that opens the dialog: the timer fires inside the
        // dialog's own event loop, while the caller is still waiting in it. The action and the
        // pointer are captured by value, since WithDialog() has returned by then. For a dialog
        // opened from another one, the inner call is made within the outer action, just before the
        // button is pressed.
        QTimer::singleShot(0, [act, bSeen] {
            auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            Watchdog(dlg);
            // Set before the action runs, so it tells that the dialog came up even if the action
            // stops early at a failed ASSERT.
            if (bSeen)
                *bSeen = true;
            act(*dlg);
        });
    }
    static void Press(Dialog& dlg, unsigned id) { dlg.OnCommand({id, 0, nullptr}); }
    static void SelectField(Dialog& dlg, unsigned listId, const QString& text)
    {
        auto* list = FindControlAs<QListWidget>(&dlg, listId);
        ASSERT_NE(list, nullptr);
        // The lists put marks such as "*" or "#" before a field's name, so the match is on the end
        // of the text: "Name" finds "*Name".
        const auto found = list->findItems(text, Qt::MatchEndsWith);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    // Saves a filter for the view's table and returns it as SaveFilter() left it. Tests use the
    // returned uid to delete the filter later. If saving fails, the last message box is shown as
    // the reason.
    RowFilter Stored(const char* name, std::vector<FilterExpr> expressions)
    {
        RowFilter filter;
        filter.name = QString::fromUtf8(name);
        filter.expressions = std::move(expressions);
        EXPECT_TRUE(SaveFilter(View().GetVolume(), filter)) << m_boxes.LastText().toStdString();
        return filter;
    }

    std::unique_ptr<SampleDoc> m_doc;
    std::unique_ptr<BrowseView> m_view;
};

TEST_F(FindFilterTest, FindTextFindsEveryKindAndFindNextGoesOn)
{
    struct Case {
        const char* what;
        std::uint16_t field;
        const char* text;
        int containing;
        QStringList found;   // from the top, then Find Next after each
    };
    // A containing of 0 matches the start of the text, 1 any place in it. The special characters
    // must match as themselves: as a wildcard "%" would find all seven people instead of one, and
    // the text with OR would do the same if it became part of the SQL condition.
    const Case cases[] = {
        {"prefix without case", SampleTable::kName, "bAK", 0, {"Baker 50%", "Bakers"}},
        {"contained", SampleTable::kName, "m", 1, {"Adams", "Smith", "Smyth"}},
        {"a percent sign", SampleTable::kName, "%", 1, {"Baker 50%"}},
        {"an underscore", SampleTable::kName, "_", 1, {"Clark_x"}},
        {"a quote", SampleTable::kName, "'n", 1, {"O'Neil"}},
        {"SQL as text", SampleTable::kName, "' OR '1'='1", 1, {}},
        {"a number by value", SampleTable::kCount, "3", 0, {"Adams", "Bakers", "O'Neil", "Smyth"}},
        {"a logical by choice", SampleTable::kActive, "1", 0, {"Baker 50%", "Clark_x", "Smith"}},
    };
    for (const Case& c : cases) {
        SetFindContaining(c.containing);
        m_boxes.boxes.clear();
        QStringList found;
        bool bFromNext = false;
        // The first search starts at the top and the later ones go on after the row just found.
        // For "bAK" that gives Baker 50%, then Bakers, and the third call fails and ends the loop.
        while (Grid().FindText(c.field, QString::fromUtf8(c.text), bFromNext)) {
            found << ActiveName();
            bFromNext = true;
            // A search that kept finding the same row would never end, so the loop gives up after
            // ten.
            ASSERT_LE(found.size(), 10) << c.what;
        }
        EXPECT_EQ(found, c.found) << c.what;
        // The search that ends says so once.
        ASSERT_EQ(m_boxes.boxes.size(), 1) << c.what;
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Record not found.")) << c.what;
    }
    // A field beyond the table's finds nothing and says nothing.
    m_boxes.boxes.clear();
    EXPECT_FALSE(Grid().FindText(99, QStringLiteral("x"), false));
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(FindFilterTest, TheFindDialogRemembersItsSearchForFindNext)
{
    // Nothing has been searched for yet, so there is nothing to go on with.
    EXPECT_FALSE(Enabled(BrowseView::kCmdFindNext));
    bool bSeen = false;
    WithDialog<FindFieldDlg>([](FindFieldDlg& dlg) {
        SelectField(dlg, FindDlg::kIdFields, QStringLiteral("Name"));
        FindControlAs<QAbstractButton>(&dlg, FindDlg::kIdSubstring)->setChecked(true);
        EXPECT_FALSE(dlg.Item(FindDlg::kIdFindNext)->isEnabled());   // nothing typed yet
        FindControlAs<QComboBox>(&dlg, FindDlg::kIdValue)->setEditText(QStringLiteral("sm"));
        dlg.OnCommand({FindDlg::kIdValue, 768, nullptr});
        EXPECT_TRUE(dlg.Item(FindDlg::kIdFindNext)->isEnabled());
        Press(dlg, FindDlg::kIdFindNext);
    }, &bSeen);
    EXPECT_TRUE(Run(BrowseView::kCmdFind));
    ASSERT_TRUE(bSeen);
    EXPECT_EQ(ActiveName(), QStringLiteral("Smith"));
    // The substring choice is a setting of its own, while the field and the value are kept in the
    // section of this view.
    EXPECT_EQ(GetFindContaining(), 1);
    EXPECT_EQ(GetFindFieldId(ViewSection(View())), SampleTable::kName);
    EXPECT_EQ(GetFindSearchValue(ViewSection(View())), QStringLiteral("sm"));
    EXPECT_TRUE(Enabled(BrowseView::kCmdFindNext));
    // Runs without a dialog, from the remembered field, value and option. "sm" found Smith, and
    // the next match is Smyth.
    EXPECT_TRUE(Run(BrowseView::kCmdFindNext));
    EXPECT_EQ(ActiveName(), QStringLiteral("Smyth"));
}

TEST_F(FindFilterTest, ALogicalFieldIsFoundByItsChoiceWithoutTyping)
{
    WithDialog<FindFieldDlg>([](FindFieldDlg& dlg) {
        SelectField(dlg, FindDlg::kIdFields, QStringLiteral("Active"));
        // The selection was made by code, so the list's command is handed to the dialog, which
        // then swaps the value edit for the choice.
        dlg.OnCommand({FindDlg::kIdFields, 1, nullptr});
        EXPECT_TRUE(dlg.Item(FindDlg::kIdValue)->isHidden());
        EXPECT_FALSE(dlg.Item(FindDlg::kIdChoice)->isHidden());
        // One of the two choices is always a value to look for, so Find Next is on at once, unlike
        // with an empty text.
        EXPECT_TRUE(dlg.Item(FindDlg::kIdFindNext)->isEnabled());
        FindControlAs<QComboBox>(&dlg, FindDlg::kIdChoice)->setCurrentIndex(1);   // "Yes"
        Press(dlg, FindDlg::kIdFindNext);
    });
    EXPECT_TRUE(Run(BrowseView::kCmdFind));
    EXPECT_EQ(ActiveName(), QStringLiteral("Baker 50%"));
    // The choice is kept as the stored value "1", not as the word "Yes" that the user sees.
    EXPECT_EQ(GetFindSearchValue(ViewSection(View())), QStringLiteral("1"));
}

TEST_F(FindFilterTest, TheSortKeyDialogNeverShowsNorChangesTheSubstringOption)
{
    SetFindContaining(1);
    WithDialog<FindKeyDlg>([](FindKeyDlg& dlg) {
        EXPECT_TRUE(dlg.Item(FindDlg::kIdSubstring)->isHidden());
        EXPECT_EQ(static_cast<QLabel*>(dlg.Item(FindDlg::kIdKeyName))->text(), QStringLiteral("Name"));
        // "ker" is in the middle of Baker 50% and at the start of no name, so it is found only if
        // the substring setting still holds in a dialog that hides it.
        FindControlAs<QComboBox>(&dlg, FindDlg::kIdValue)->setEditText(QStringLiteral("ker"));
        Press(dlg, FindDlg::kIdFindNext);
    });
    EXPECT_TRUE(Run(BrowseView::kCmdFindByKey));
    EXPECT_EQ(ActiveName(), QStringLiteral("Baker 50%"));   // contained: FindContaining still holds
    EXPECT_EQ(GetFindContaining(), 1);
}

TEST_F(FindFilterTest, FiltersAreStoredListedAndParsedBack)
{
    Stored("Threes", {{false, SampleTable::kCount, FilterOp::kEquals, QStringLiteral("3")}});
    // The name and the value hold tabs, a line break and backslashes, which could be mistaken for
    // separators or escapes in a stored text. They have to come back exactly as they were.
    const RowFilter active = Stored("Active\tand\\odd", {
        {false, SampleTable::kActive, FilterOp::kEquals, QStringLiteral("Yes")},
        {true, SampleTable::kName, FilterOp::kContains, QStringLiteral("50%\t\n\\")},
    });
    // Another table's filters are not this table's.
    SampleTable other(QStringLiteral("OTHER"));
    // A second table with a filter of its own. If filters were not kept apart by table, the list
    // below would have three entries.
    ASSERT_TRUE(other.Open());
    RowFilter foreign;
    foreign.name = QStringLiteral("Elsewhere");
    foreign.expressions = {{false, SampleTable::kCount, FilterOp::kBlank, QString()}};
    ASSERT_TRUE(SaveFilter(other, foreign));
    EXPECT_EQ(other.Close(), kDbOk);

    const std::vector<RowFilter> list = ListFilters(View().GetVolume());
    ASSERT_EQ(list.size(), 2u);
    // The list is in order of name: this filter was stored second and comes first.
    EXPECT_EQ(list[0].name, active.name);
    EXPECT_EQ(list[0].expressions, active.expressions);
    EXPECT_EQ(list[1].name, QStringLiteral("Threes"));
    // Names are compared without case. The last argument is the uid of a filter to leave out, so
    // that a filter being changed does not clash with its own name.
    EXPECT_TRUE(FilterNameTaken(View().GetVolume(), QStringLiteral("threes"), 0));
    EXPECT_FALSE(FilterNameTaken(View().GetVolume(), QStringLiteral("threes"), list[1].uid));
    ASSERT_TRUE(DeleteFilter(list[1].uid));
    EXPECT_EQ(ListFilters(View().GetVolume()).size(), 1u);
}

TEST_F(FindFilterTest, AFilterRestrictsTheRowsWithASortUntilShowAll)
{
    // The flag at the start of an expression joins it to the ones before it: false is "and", true
    // is "or". So this reads count 3 and a name beginning with "b", or a count above 8. Bakers
    // meets the first part and Smith, with 9, the second.
    const RowFilter filter = Stored("Threes or active", {
        {false, SampleTable::kCount, FilterOp::kEquals, QStringLiteral("3")},
        {false, SampleTable::kName, FilterOp::kBeginsWith, QStringLiteral("b")},
        {true, SampleTable::kCount, FilterOp::kGreater, QStringLiteral("8")},
    });
    ASSERT_TRUE(ApplyViewFilter(View(), filter, true));
    EXPECT_EQ(Names(), (QStringList{"Bakers", "Smith"}));
    EXPECT_TRUE(View().RowsText().contains(QStringLiteral("Threes or active"))) << View().RowsText().toStdString();
    // Find searches the filtered rows only.
    SetFindContaining(1);
    // Adams holds an "s" too and comes earlier in the table, but it is outside the filter, so the
    // first hit is Bakers.
    ASSERT_TRUE(Grid().FindText(SampleTable::kName, QStringLiteral("s"), false));
    EXPECT_EQ(ActiveName(), QStringLiteral("Bakers"));
    ASSERT_TRUE(Grid().FindText(SampleTable::kName, QStringLiteral("s"), true));
    EXPECT_EQ(ActiveName(), QStringLiteral("Smith"));
    // Another order keeps the filter.
    Volume& table = View().GetVolume();
    ASSERT_EQ(table.SwitchToIndex(SampleTable::kUid), kDbOk);
    View().Refresh();
    EXPECT_EQ(Grid().NumRows(), 2);
    // Back to the first order, so that Show All Records is tried from the order the view began
    // with.
    ASSERT_EQ(table.SwitchToIndex(0), kDbOk);
    // Show all records: every row again, the text without the filter.
    EXPECT_TRUE(Run(BrowseView::kCmdShowAllRecords));
    EXPECT_EQ(Grid().NumRows(), static_cast<int>(std::size(kPeople)));
    // RowsText() names the filter while one is on and has no word of it afterwards.
    EXPECT_FALSE(View().RowsText().contains(QStringLiteral("filter")));
}

TEST_F(FindFilterTest, TheFilterInUseIsKeptAcrossARestart)
{
    const RowFilter filter = Stored("Active", {{false, SampleTable::kActive, FilterOp::kEquals, QStringLiteral("1")}});
    ASSERT_TRUE(ApplyViewFilter(View(), filter, true));
    Close();
    Open();
    // Nothing applied the filter to this new view: Open() alone brought it back.
    ASSERT_NE(View().GetFilter(), nullptr);
    EXPECT_EQ(View().GetFilter()->name, QStringLiteral("Active"));
    EXPECT_EQ(Names(), (QStringList{"Baker 50%", "Clark_x", "Smith"}));
    // A filter deleted meanwhile is dropped quietly.
    ASSERT_TRUE(DeleteFilter(filter.uid));
    Close();
    // Emptied after Close(), so the check at the end sees just the boxes that opening the view
    // brings up.
    m_boxes.boxes.clear();
    Open();
    EXPECT_EQ(View().GetFilter(), nullptr);
    EXPECT_EQ(Grid().NumRows(), static_cast<int>(std::size(kPeople)));
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(FindFilterTest, FilterCommandsAreOfferedByWhetherAFilterIsOn)
{
    const RowFilter filter = Stored("Active", {{false, SampleTable::kActive, FilterOp::kEquals, QStringLiteral("1")}});
    struct Case {
        bool bFilterOn;
        unsigned id;
        bool bEnabled;
    };
    // Modify and Show All Records need a filter to work on; Select and Global Update are offered
    // either way.
    const Case cases[] = {
        {false, BrowseView::kCmdSelectFilter, true},  {false, BrowseView::kCmdModifyFilter, false},
        {false, BrowseView::kCmdShowAllRecords, false}, {false, BrowseView::kCmdGlobalUpdate, true},
        {true, BrowseView::kCmdSelectFilter, true},   {true, BrowseView::kCmdModifyFilter, true},
        {true, BrowseView::kCmdShowAllRecords, true},  {true, BrowseView::kCmdGlobalUpdate, true},
    };
    for (const Case& c : cases) {
        // Sets the state anew for each case on the same view; an empty optional takes the filter
        // off.
        ASSERT_TRUE(ApplyViewFilter(View(), c.bFilterOn ? std::optional<RowFilter>(filter) : std::nullopt, true));
        EXPECT_EQ(Enabled(c.id), c.bEnabled) << c.id << (c.bFilterOn ? " on" : " off");
    }
}

TEST_F(FindFilterTest, SelectFilterAddsAFilterThroughDefineFilterAndAppliesIt)
{
    bool bDefined = false;
    // Two dialogs are open at once here. The action for Define Filter is queued inside this one,
    // because pressing Add does not return until that second dialog has closed.
    WithDialog<SelectFilterDlg>([&bDefined](SelectFilterDlg& select) {
        EXPECT_EQ(static_cast<QLabel*>(select.Item(SelectFilterDlg::kIdCurrent))->text(), QStringLiteral("None"));
        WithDialog<DefineFilterDlg>([](DefineFilterDlg& define) {
            FindControlAs<QLineEdit>(&define, DefineFilterDlg::kIdName)->setText(QStringLiteral("Big counts"));
            auto* field = FindControlAs<QComboBox>(&define, DefineFilterDlg::kIdField);
            field->setCurrentIndex(field->findText(QStringLiteral("Count"), Qt::MatchEndsWith));
            auto* op = FindControlAs<QComboBox>(&define, DefineFilterDlg::kIdOp);
            op->setCurrentIndex(op->findText(QStringLiteral("is at least")));
            FindControlAs<QLineEdit>(&define, DefineFilterDlg::kIdValue)->setText(QStringLiteral("5"));
            define.OnCommand({DefineFilterDlg::kIdValue, 768, nullptr});
            // Puts the condition built from field, operator and value into the expression list;
            // until then it is only in the controls.
            Press(define, DefineFilterDlg::kIdAnd);
            EXPECT_EQ(FindControlAs<QListWidget>(&define, DefineFilterDlg::kIdExpressions)->count(), 1);
            define.OnOK();
        }, &bDefined);
        Press(select, SelectFilterDlg::kIdAdd);
        auto* list = FindControlAs<QListWidget>(&select, SelectFilterDlg::kIdList);
        // Define Filter has closed by now, and its new filter is in the list and is the current
        // item, so OK applies it without a further choice.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Big counts"));
        select.OnOK();
    });
    EXPECT_TRUE(Run(BrowseView::kCmdSelectFilter));
    EXPECT_TRUE(bDefined);
    // A count of at least 5 leaves the people with 5, 7 and 9.
    EXPECT_EQ(Names(), (QStringList{"Baker 50%", "Clark_x", "Smith"}));
}

TEST_F(FindFilterTest, DefineFilterRefusesAMissingNameATakenNameAndNoExpression)
{
    // The one stored filter. Each refusal below must leave the number of filters at 1.
    Stored("Taken", {{false, SampleTable::kCount, FilterOp::kBlank, QString()}});
    struct Case {
        const char* name;
        bool bExpression;
        const char* message;
    };
    // A case lacks one thing and has the rest, so its message can only come from that check.
    // "taken" differs in case from the stored "Taken" and is still refused.
    const Case cases[] = {
        {"  ", true, "A filter needs a name."},
        {"taken", true, "A filter named \"taken\" already exists."},
        {"Fresh", false, "A filter needs at least one expression."},
    };
    for (const Case& c : cases) {
        RowFilter start;
        if (c.bExpression)
            start.expressions = {{false, SampleTable::kCount, FilterOp::kNotBlank, QString()}};
        // The dialog is created but not run, so OnOK() can be called directly and the dialog ends
        // with the loop pass.
        DefineFilterDlg dlg(&View(), View().GetVolume(), Grid().GetLayout(), start);
        dlg.Create();
        FindControlAs<QLineEdit>(&dlg, DefineFilterDlg::kIdName)->setText(QString::fromUtf8(c.name));
        m_boxes.boxes.clear();
        dlg.OnOK();
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(ListFilters(View().GetVolume()).size(), 1u) << c.name;
    }
}

TEST_F(FindFilterTest, GlobalUpdateSetsEveryRowAndTellsTheOtherWindows)
{
    // A second window on the same table, of its own document.
    SampleDoc otherDoc;
    // Declared after its document, so it is destroyed before it.
    BrowseView other(otherDoc, BrowserTools::Instance());
    ASSERT_TRUE(other.Create());
    // The count after creation is the starting point: the update has to make this window read
    // again without any call to it here.
    const int before = other.RereadCount();
    Grid().SelectAll();
    // The answer must be waiting before the command runs, since the question comes up while Run()
    // is still busy.
    m_boxes.answers = {IDYES};
    WithDialog<GlobalUpdateDlg>([](GlobalUpdateDlg& dlg) {
        SelectField(dlg, GlobalUpdateDlg::kIdFields, QStringLiteral("Count"));
        dlg.OnCommand({GlobalUpdateDlg::kIdFields, 1, nullptr});
        FindControlAs<QComboBox>(&dlg, GlobalUpdateDlg::kIdValue)->setEditText(QStringLiteral("42"));
        Press(dlg, GlobalUpdateDlg::kIdGo);
    });
    EXPECT_TRUE(Run(BrowseView::kCmdGlobalUpdate));
    ASSERT_GE(m_boxes.boxes.size(), 2);
    EXPECT_EQ(m_boxes.boxes[0].text, QStringLiteral("Set new value \"42\" to field \"Count\" for all selected records?"));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("7 record(s) updated."));
    EXPECT_GT(other.RereadCount(), before);
    Volume& table = View().GetVolume();
    // Walks the table itself and not the grid's rows, so that the stored values are checked
    // whatever the view shows.
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        ASSERT_EQ(table.GetRecord().Read(), kDbOk);
        EXPECT_EQ(table.GetRecord().GetShort(SampleTable::kCount), 42);
    }
}

TEST_F(FindFilterTest, GlobalUpdateSkipsARecordLockedByAnotherProcess)
{
    Volume& table = View().GetVolume();
    ASSERT_TRUE(Grid().GoToRow(3));   // Clark_x
    ASSERT_EQ(table.GetRecord().Read(), kDbOk);
    // The uid names the record to the child process and tells it apart again in the check at the
    // end.
    const std::int32_t lockedUid = table.GetRecord().GetUid();
    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert("TESSARY_CHILD_UID", QString::number(lockedUid));
    orders.insert("TESSARY_CHILD_ACTION", "lock");
    // The lock has to belong to another process, so a test from the child program is started, with
    // its orders in environment variables.
    auto child = StartChildTest("DbDialogChild.DISABLED_LockOrDeleteRecord", orders);
    QByteArray out;
    // Waits until the child reports; updating earlier could come before the lock. The loop also
    // ends when no output arrives for 60 seconds, and the check for "DONE" then fails with what
    // was read.
    while (!out.contains("DONE") && !out.contains("FAILED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("DONE")) << out.toStdString();

    Grid().SelectAll();
    const TableGrid::UpdateCount count = Grid().GlobalUpdate(SampleTable::kCount, QStringLiteral("11"));
    // The line tells the child to finish. It is sent once the update is over, and the test waits
    // for the child to end before it reads the records again.
    child->write("\n");
    ASSERT_TRUE(child->waitForFinished(60000));
    EXPECT_EQ(count.updated, 6);
    EXPECT_EQ(count.skipped, 1);
    EXPECT_FALSE(count.bTableLocked);
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        ASSERT_EQ(table.GetRecord().Read(), kDbOk);
        const bool bLocked = table.GetRecord().GetUid() == lockedUid;
        // Clark_x keeps its 7, and the other six have the new 11.
        EXPECT_EQ(table.GetRecord().GetShort(SampleTable::kCount), bLocked ? 7 : 11);
    }
}

}  // namespace

namespace {

TEST_F(FindFilterTest, DeletingTheLastFilteredRowAddsNoBlankRecord)
{
    // Smith is the one person with the count 9, so deleting that row leaves the filter without
    // rows while six records remain in the table.
    const RowFilter filter = Stored("Nines", {{false, SampleTable::kCount, FilterOp::kEquals, QStringLiteral("9")}});
    ASSERT_TRUE(ApplyViewFilter(View(), filter, true));
    ASSERT_EQ(Names(), QStringList{"Smith"});
    ASSERT_TRUE(Grid().GoToRow(0));
    ASSERT_EQ(View().GetVolume().DeleteRecord(), kDbOk);
    View().Refresh();
    // The table starts with a blank record when it is new. No rows under a filter is not the same
    // as an empty table, so none may be added here.
    EXPECT_EQ(Grid().NumRows(), 0);
    // The rest of the table is all there, and nothing more.
    EXPECT_TRUE(Run(BrowseView::kCmdShowAllRecords));
    EXPECT_EQ(Names(), (QStringList{"Adams", "Baker 50%", "Bakers", "Clark_x", "O'Neil", "Smyth"}));
}

}  // namespace

namespace {

// The hidden mode on, as the program's Ctrl+Alt+X sets it.
class HiddenMode final : public DbProgress {
public:
    bool IsInternalMode() override { return true; }
};

// Builds the field lists for finding and for updating, with and without the hidden mode, and looks
// for what must and must not be in them. "*" marks a field of the layout and "#" one that leads a
// secondary index.
TEST_F(FindFilterTest, TheFieldListsOfferFieldsByDialogAndHiddenMode)
{
    Volume& table = View().GetVolume();
    // Two secondary indexes led by the city: its "#" comes once.
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kCity, kIndexSecondary), kDbOk);
    // City now leads two indexes, its own and this one with Count; the list must still show
    // "#*City" and not "##*City".
    const std::uint16_t cityCount[] = {SampleTable::kCity, SampleTable::kCount};
    ASSERT_EQ(table.AddIndex(cityCount, 2, kIndexSecondary), kDbOk);
    struct Case {
        FieldPickRule rule;
        bool bHidden;
        QStringList present;
        QStringList absent;
    };
    const Case cases[] = {
        {FieldPickRule::kFind, false, {"*Name", "#*City", "*Notes", "Photo"}, {"_Uid", "##*City"}},
        {FieldPickRule::kUpdate, false, {"*Name", "*City", "*Count"}, {"*Notes", "Photo", "_Uid", "#*City"}},
        {FieldPickRule::kFind, true, {"*Name", "#*City", "Photo"}, {"##*City"}},
        {FieldPickRule::kUpdate, true, {"*Name", "*Notes", "Photo"}, {}},
    };
    for (const Case& c : cases) {
        HiddenMode hidden;
        // Puts the hidden mode in place just for the cases that want it. The scope is destroyed at
        // the end of each pass, before the object it refers to, so the next case starts without
        // it.
        std::optional<SeamScope<DbProgress>> scope;
        if (c.bHidden)
            scope.emplace(hidden);
        QStringList texts;
        for (const FieldPick& pick : BuildFieldPicks(table, Grid().GetLayout(), c.rule))
            texts << pick.text;
        const std::string what = std::string(c.rule == FieldPickRule::kFind ? "find" : "update")
                                 + (c.bHidden ? ", hidden" : "") + ": " + texts.join(u',').toStdString();
        for (const QString& text : c.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << what;
        for (const QString& text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString() << " in " << what;
        // Counted by part of the text, whatever marks stand before it: the uid field is there once
        // in hidden mode and otherwise not at all.
        EXPECT_EQ(texts.filter(QStringLiteral("_Uid")).size(), c.bHidden ? 1 : 0) << what;
    }
}

}  // namespace

namespace {

TEST_F(FindFilterTest, GlobalUpdateOfALogicalFieldAndANoThatKeepsTheDialogOpen)
{
    struct Case {
        int answer;
        bool bStaysOpen;
        std::int16_t stored;   // in the selected rows afterwards
    };
    // The refusal comes first. It must change nothing, so the second case still finds both rows
    // not active and the 1 there can come only from the Yes.
    for (const Case c : {Case{IDNO, true, 0}, Case{IDYES, false, 1}}) {
        Grid().SelectRow(0, GridBase::SelectMode::Replace);   // Adams: not active
        Grid().SelectRow(2, GridBase::SelectMode::Add);       // Bakers: not active
        m_boxes.boxes.clear();
        // The answer to the question that Go asks; set in each pass, as the first one has used up
        // its own.
        m_boxes.answers = {c.answer};
        bool bStillOpen = false;
        WithDialog<GlobalUpdateDlg>([&bStillOpen](GlobalUpdateDlg& dlg) {
            SelectField(dlg, GlobalUpdateDlg::kIdFields, QStringLiteral("Active"));
            dlg.OnCommand({GlobalUpdateDlg::kIdFields, 1, nullptr});
            EXPECT_TRUE(dlg.Item(GlobalUpdateDlg::kIdValue)->isHidden());
            auto* choice = FindControlAs<QComboBox>(&dlg, GlobalUpdateDlg::kIdChoice);
            ASSERT_EQ(choice->count(), 2);
            choice->setCurrentIndex(1);   // "Yes"
            Press(dlg, GlobalUpdateDlg::kIdGo);
            // Lets a pending close take effect before the dialog is asked whether it is still
            // visible.
            QApplication::processEvents();
            bStillOpen = dlg.isVisible();
            if (bStillOpen) {
                // A refused update leaves the field and the new value as they were chosen, so the
                // user can go on from there.
                EXPECT_EQ(choice->currentIndex(), 1);
                EXPECT_TRUE(FindControlAs<QListWidget>(&dlg, GlobalUpdateDlg::kIdFields)->currentItem()->text()
                                .endsWith(QStringLiteral("Active")));
                // The dialog that stayed open has to be closed here, or Run() would not return.
                static_cast<QDialog&>(dlg).reject();
            }
        });
        EXPECT_TRUE(Run(BrowseView::kCmdGlobalUpdate));
        EXPECT_EQ(bStillOpen, c.bStaysOpen);
        // The question shows the word "Yes", while the records store 1.
        EXPECT_TRUE(m_boxes.boxes[0].text.startsWith(QStringLiteral("Set new value \"Yes\" to field \"Active\"")));
        Volume& table = View().GetVolume();
        for (std::int32_t row : {0, 2}) {
            ASSERT_TRUE(Grid().GoToRow(row));
            ASSERT_EQ(table.GetRecord().Read(), kDbOk);
            EXPECT_EQ(table.GetRecord().GetShort(SampleTable::kActive), c.stored) << row;
        }
    }
}

}  // namespace

namespace {

TEST_F(FindFilterTest, FindNextTwiceFromTheTopFindsTheFirstThenTheSecondAndTagsThem)
{
    SetFindContaining(0);
    // The dialog is constructed directly and not run by a command, so it can be pressed several
    // times in a row without an event loop.
    FindFieldDlg dlg(&View(), Grid(), true, false);
    dlg.Create();
    SelectField(dlg, FindDlg::kIdFields, QStringLiteral("Name"));
    FindControlAs<QComboBox>(&dlg, FindDlg::kIdValue)->setEditText(QStringLiteral("sm"));
    dlg.OnCommand({FindDlg::kIdValue, 768, nullptr});
    EXPECT_FALSE(dlg.Item(FindDlg::kIdUntagAll)->isEnabled());
    EXPECT_TRUE(FindControlAs<QAbstractButton>(&dlg, FindDlg::kIdFromTop)->isChecked());

    Press(dlg, FindDlg::kIdFindNext);
    EXPECT_EQ(ActiveName(), QStringLiteral("Smith"));
    // The find switches the start from the top to the cursor. This is why the second Find Next
    // goes on to Smyth and does not find Smith again.
    EXPECT_TRUE(FindControlAs<QAbstractButton>(&dlg, FindDlg::kIdFromCursor)->isChecked());
    // Tags the row just found, which is the active one, so the number of tags grows with each
    // find.
    Press(dlg, FindDlg::kIdTag);
    EXPECT_EQ(Grid().NumTags(), 1);
    EXPECT_TRUE(dlg.Item(FindDlg::kIdUntagAll)->isEnabled());

    Press(dlg, FindDlg::kIdFindNext);
    EXPECT_EQ(ActiveName(), QStringLiteral("Smyth"));
    Press(dlg, FindDlg::kIdTag);
    EXPECT_EQ(Grid().NumTags(), 2);
    Press(dlg, FindDlg::kIdUntagAll);
    EXPECT_EQ(Grid().NumTags(), 0);
    // Untag All is on only while there are tags: off before the first, on after it and off again
    // here.
    EXPECT_FALSE(dlg.Item(FindDlg::kIdUntagAll)->isEnabled());
    // Not closing on a find: the dialog is still there.
    EXPECT_EQ(dlg.result(), 0);
}

}  // namespace

namespace {

TEST_F(FindFilterTest, SelectFilterDuplicatesAndDeletesFilters)
{
    Stored("Active", {{false, SampleTable::kActive, FilterOp::kEquals, QStringLiteral("1")}});
    QStringList afterDuplicate;
    QStringList afterDelete;
    WithDialog<SelectFilterDlg>([&](SelectFilterDlg& select) {
        auto* list = FindControlAs<QListWidget>(&select, SelectFilterDlg::kIdList);
        WithDialog<DefineFilterDlg>([](DefineFilterDlg& define) {
            // Define Filter opens with a copy that already has a name and the expression, so OK
            // can store it unchanged.
            EXPECT_EQ(FindControlAs<QLineEdit>(&define, DefineFilterDlg::kIdName)->text(), QStringLiteral("Copy of Active"));
            EXPECT_EQ(FindControlAs<QListWidget>(&define, DefineFilterDlg::kIdExpressions)->count(), 1);
            define.OnOK();
        });
        Press(select, SelectFilterDlg::kIdDuplicate);
        for (int i = 0; i < list->count(); ++i)
            afterDuplicate << list->item(i)->text();
        // The row is chosen explicitly, so Delete does not depend on which item is current after
        // duplicating.
        list->setCurrentRow(0);   // "Active"
        // Set before Delete is pressed, as the question is asked during the call.
        m_boxes.answers = {IDYES};
        Press(select, SelectFilterDlg::kIdDelete);
        // The list is read while the dialog is still open: the deleted filter is gone from it at
        // once.
        for (int i = 0; i < list->count(); ++i)
            afterDelete << list->item(i)->text();
        static_cast<QDialog&>(select).reject();
    });
    EXPECT_TRUE(Run(BrowseView::kCmdSelectFilter));
    EXPECT_EQ(afterDuplicate, (QStringList{"Active", "Copy of Active"}));
    EXPECT_EQ(afterDelete, QStringList{"Copy of Active"});
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Delete filter \"Active\"?"));
    // Cancelled: the view keeps showing every record.
    EXPECT_EQ(View().GetFilter(), nullptr);
}

}  // namespace

namespace {

TEST_F(FindFilterTest, ARecordWrittenOutsideTheFilterIsKeptAndLeavesTheRows)
{
    const RowFilter filter = Stored("Active", {{false, SampleTable::kActive, FilterOp::kEquals, QStringLiteral("1")}});
    ASSERT_TRUE(ApplyViewFilter(View(), filter, true));
    m_boxes.boxes.clear();
    Record& rec = View().GetVolume().GetRecord();
    // The cleared record gets a name and nothing else, so it is not active and lies outside the
    // filter.
    rec.Clear();
    ASSERT_EQ(rec.SetString(SampleTable::kName, QStringLiteral("Newman")), kDbOk);
    ASSERT_EQ(rec.Insert(), 0);
    // An edit in place that takes a row out of the filter.
    ASSERT_TRUE(Grid().GoToRow(0));   // Baker 50%
    // The insert left Newman in the shared record, so after going to the row it is read again
    // before it is changed.
    ASSERT_EQ(rec.Read(), kDbOk);
    ASSERT_EQ(rec.SetShort(SampleTable::kActive, 0), kDbOk);
    ASSERT_EQ(rec.Modify(), kDbOk);
    View().RefreshAfterChange(true);
    // Baker 50% is no longer active and leaves the rows, and Newman never enters them. Neither is
    // an error, so no box comes up.
    EXPECT_EQ(Names(), (QStringList{"Clark_x", "Smith"}));
    EXPECT_TRUE(m_boxes.boxes.isEmpty()) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(Run(BrowseView::kCmdShowAllRecords));
    EXPECT_TRUE(Names().contains(QStringLiteral("Newman")));
    // The seven people and Newman: both records that left or missed the filter are still in the
    // table.
    EXPECT_EQ(Grid().NumRows(), static_cast<int>(std::size(kPeople)) + 1);
}

}  // namespace

TEST_F(FindFilterTest, AGlobalUpdateOfTheKeyWritesEverySelectedRowOnceAndKeepsTheIndex)
{
    // Read in key order, so rows 0, 2 and 3 are Adams, Bakers and Clark_x.
    const QStringList before = Names();
    ASSERT_GE(before.size(), 5);
    Volume& table = View().GetVolume();
    const std::uint16_t index = table.GetCurrentIndex();
    // The first, third and fourth rows: each moves to the end as it is written.
    Grid().SelectRow(0, GridBase::SelectMode::Replace);
    Grid().SelectRow(2, GridBase::SelectMode::Add);
    Grid().SelectRow(3, GridBase::SelectMode::Add);
    // Writing "Zz" moves a record behind Smyth in the index that the rows follow. An update that
    // simply walked on along that index could meet a moved record again or pass over one, so both
    // the number updated and the resulting names are checked.
    const TableGrid::UpdateCount count = Grid().GlobalUpdate(SampleTable::kName, QStringLiteral("Zz"));
    EXPECT_EQ(count.updated, 3);
    // The update must leave the table on the index it had before.
    EXPECT_EQ(table.GetCurrentIndex(), index);
    QStringList expected = before;
    // The selected places are replaced in the old list and both lists are then sorted, so the
    // contents are compared without regard to order: Baker 50%, O'Neil, Smith, Smyth and three
    // times Zz.
    expected[0] = expected[2] = expected[3] = QStringLiteral("Zz");
    expected.sort();
    QStringList after = Names();
    after.sort();
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Grid().NumRows(), before.size());
}
