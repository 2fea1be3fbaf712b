// Two Phone Book windows on two folders, offscreen over a temporary data
// directory: contacts dragged from one to the other are copied or moved
// after one question, exported contacts read
// back into another folder unchanged, and the view's sort and link
// commands work on contacts.
#include "ContactsFixture.h"

#include "browser/view/BrowseView.h"
#include "browser/links/CopyRowsDlg.h"
#include "browser/io/DelimitedImport.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/view/RowCursor.h"
#include "browser/io/RowExport.h"
#include "browser/view/TableGrid.h"
#include "db/DuplicateQuestion.h"
#include "db/RowMove.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderList.h"
#include "folders/MDIFolderBrowser.h"
#include "folders/FolderView.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "platform/dbengine/DbSession.h"
#include "support/RecordingMessageBoxes.h"

#include <QDir>
#include <QListWidget>

#include <memory>

namespace {

// Answers the copy question, keeping what it asked.
class RecordingCopyQuestion final : public CopyRowsQuestion {
public:
    // The link choice is an output and is set to false on each call, so these copies are made
    // without their links. A false return cancels the whole copy.
    bool Ask(QWidget*, const QString& question, bool& bCopyLinks) override
    {
        questions << question;
        bCopyLinks = false;
        return bAnswer;
    }
    QStringList questions;
    // True goes ahead with the copy. The cancel test sets it to false before the drop.
    bool bAnswer = true;
};

// Answers the duplicate question in turn from its list, keeping the last
// names it was asked about.
class ScriptedDuplicates final : public DuplicateQuestion {
public:
    // The name is added first, so the size of asked is the number of this question, counted from
    // one. With answers {0, 1} the first question gets answers[0] = 0, which keeps the record out,
    // the second gets answers[1] = 1, which lets it in, and later ones get 1.
    int CheckDuplicateRecord(Volume&, Record& record) override
    {
        asked << record.GetString(FID_CONTACT_LAST_NAME);
        return asked.size() <= static_cast<qsizetype>(answers.size()) ? answers[asked.size() - 1] : 1;
    }
    std::vector<int> answers;
    QStringList asked;
};

class PhoneBookFoldersTest : public ContactsFixture {
protected:
    // The view belongs to the frame and is only pointed to here. Moving a Window moves the
    // unique_ptr but not the frame itself, so the view pointer stays good.
    struct Window {
        std::unique_ptr<MDIFolderBrowser> frame;
        ContactView* view = nullptr;
    };

    void SetUp() override
    {
        ContactsFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        // The windows close first, while the layout and link tables they may use are still open.
        m_windows.clear();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        ContactsFixture::TearDown();
    }
    // A Phone Book window's client on the folder.
    ContactView* OpenOn(std::int32_t folder)
    {
        // The window takes its folder from this setting, so it is written anew for each window
        // just before the document is made. Windows opened earlier keep the folder they have.
        SetLastFolder(PhoneBookSection(), folder);
        Window w;
        auto doc = std::make_unique<ContactDoc>();
        m_phoneBook.AddDocument(doc.get());
        w.frame = std::make_unique<MDIFolderBrowser>();
        w.frame->resize(800, 500);
        if (!w.frame->LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView))
            return nullptr;
        w.frame->show();
        w.view = dynamic_cast<ContactView*>(w.frame->GetBrowseView());
        // A window that came up on another folder counts as a failure and is destroyed with w. A
        // view that is returned is therefore on the folder asked for.
        if (w.view && static_cast<ContactVol&>(w.view->GetVolume()).GetFolderUid() != folder)
            return nullptr;
        // Pushing may move the vector's elements, but views returned by earlier calls stay valid
        // because the frames do not move.
        m_windows.push_back(std::move(w));
        return m_windows.back().view;
    }
    // The cast is unchecked. It relies on the view's document being a ContactDoc, as OpenOn makes
    // it.
    static ContactVol& Table(ContactView* view) { return static_cast<ContactVol&>(view->GetVolume()); }
    // The last names of the view's rows, in the grid's order; a new table's
    // blank record left out.
    static QStringList Names(ContactView* view)
    {
        QStringList names;
        // Rows may have been added or removed by a drop since the grid last looked, so it is
        // refreshed before they are counted.
        view->Refresh();
        for (std::int32_t row = 0; row < view->Grid().NumRows(); ++row) {
            EXPECT_TRUE(view->Grid().SetActiveRow(row));
            // Making a row active is not enough to read it: the table must also be moved to that
            // row, or Read would fetch another record. The grid is left on its last row
            // afterwards.
            EXPECT_TRUE(view->Grid().GoToActiveRow());
            Record& rec = view->GetVolume().GetRecord();
            EXPECT_EQ(rec.Read(), kDbOk);
            if (!rec.GetString(FID_CONTACT_LAST_NAME).isEmpty())
                names << rec.GetString(FID_CONTACT_LAST_NAME);
        }
        return names;
    }
    // Makes a folder whose table holds just the given contacts. The first one overwrites the blank
    // record and the others are inserted, so three contacts give three rows. An empty list leaves
    // the blank record, which Names does not report.
    std::int32_t FolderWith(const QString& name, std::initializer_list<ContactValues> contacts)
    {
        const std::int32_t folder = AddFolder(name);
        ContactVol table;
        EXPECT_TRUE(table.OpenFolder(folder, 0));
        // A new table holds one blank record: the first contact goes there.
        bool bFirst = table.First() == kDbOk && table.GetRecordCount() == 1;
        for (const ContactValues& c : contacts) {
            if (!bFirst) {
                // The duplicate test is off, so preparing a folder does not raise the question
                // that a test wants to count.
                EXPECT_EQ(AddContact(table, c, false), 0);
                continue;
            }
            bFirst = false;
            // The blank record is read and changed in place, without Clear or Insert, so no extra
            // row appears that SelectAll would pick up.
            ContactRec rec(table);
            EXPECT_EQ(rec.Read(), kDbOk);
            EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QString::fromUtf8(c.last)), kDbOk);
            EXPECT_EQ(rec.SetString(FID_CONTACT_FIRST_NAME, QString::fromUtf8(c.first)), kDbOk);
            EXPECT_EQ(rec.SetString(FID_CONTACT_COMPANY, QString::fromUtf8(c.company)), kDbOk);
            EXPECT_EQ(rec.SetString(FID_CONTACT_WORK_ZIP, QString::fromUtf8(c.workZip)), kDbOk);
            EXPECT_EQ(rec.Modify(), kDbOk);
        }
        // Closed here, so that the window opens the folder's table for itself.
        EXPECT_EQ(table.Close(), kDbOk);
        return folder;
    }

    RecordingMessageBoxes m_boxes;
    // In the order the windows were opened: front() is the source window in the tests that drop on
    // a folder item.
    std::vector<Window> m_windows;
};

}  // namespace

// Both cases start from the same contacts and differ only in how the rows are dropped. The lists
// in Case are the names expected in each folder afterwards.
TEST_F(PhoneBookFoldersTest, DraggedContactsAreCopiedOrMovedAfterOneQuestion)
{
    struct Case {
        const char* what;
        bool bMove;
        QStringList source;
        QStringList target;
    };
    const Case cases[] = {
        {"copy", false, {"Adams", "Baker", "Clark"}, {"Adams", "Baker", "Clark", "Dunn"}},
        {"move", true, {}, {"Adams", "Baker", "Clark", "Dunn"}},
    };
    for (const Case& c : cases) {
        // The windows of the case before are closed first. The case's name in the folder names
        // keeps the two runs apart, as in "Customers copy" and "Customers move".
        m_windows.clear();
        const std::int32_t from = FolderWith(QStringLiteral("Customers ") + c.what,
                                             {{"Adams", "Ann", "Acme", "10001"},
                                              {"Baker", "Bob", "Bolt", "20002"},
                                              {"Clark", "Cy", "Crane", "30003"}});
        const std::int32_t to = FolderWith(QStringLiteral("Suppliers ") + c.what, {{"Dunn", "Dora", "Dune", "40004"}});
        ContactView* source = OpenOn(from);
        ContactView* target = OpenOn(to);
        ASSERT_NE(source, nullptr) << c.what;
        ASSERT_NE(target, nullptr) << c.what;

        ASSERT_EQ(Names(source).size(), 3) << c.what;
        // Names leaves blank records out, so the grid's own count is checked as well: three rows
        // mean SelectAll takes exactly the three contacts.
        ASSERT_EQ(source->Grid().NumRows(), 3) << c.what;
        source->Grid().SelectAll();
        RecordingCopyQuestion question;
        SeamScope<CopyRowsQuestion> questionScope(question);
        RowDropBlock block;
        block.source = &source->Grid();
        EXPECT_EQ(SendWinMessage(target, kMsgRowsDragOver, 0, &block), 1) << c.what;
        bool bAccepted = false;
        // The copy goes through the drop message with 0 as its parameter and counts as accepted
        // when the answer is 1. The move calls AcceptRows itself and asks for a move with true.
        if (c.bMove)
            bAccepted = target->AcceptRows(*source, true);   // the drop with Shift held
        else
            bAccepted = SendWinMessage(target, kMsgRowsDropped, 0, &block) == 1;
        EXPECT_TRUE(bAccepted) << c.what;
        // After a copy the source still has its three names; after a move none is left.
        EXPECT_EQ(Names(source), c.source) << c.what;
        EXPECT_EQ(Names(target), c.target) << c.what;
        // One question, naming the contacts and both folders.
        ASSERT_EQ(question.questions.size(), 1) << c.what;
        EXPECT_TRUE(question.questions[0].contains(QStringLiteral("contacts"))) << c.what;
        EXPECT_TRUE(question.questions[0].contains(Table(source).GetTitle())) << c.what;
        EXPECT_TRUE(question.questions[0].contains(Table(target).GetTitle())) << c.what;
        EXPECT_TRUE(m_boxes.boxes.isEmpty()) << c.what;
    }
}

// Each case drops Adams, Baker and Clark on a folder that already has the first two. The same
// answers are given on the view and on the folder item, for a copy and for a move, and the target
// must end up the same each time.
TEST_F(PhoneBookFoldersTest, ADraggedDuplicateOfAContactOfTheTargetFolderIsAskedAbout)
{
    // Each folder counts its ids from one, so the target's copies of Adams and
    // Baker carry the very ids of the dragged ones.
    struct Case {
        const char* what;
        bool bOnFolderItem;   // dropped on the target's item in the folder pane
        bool bMove;
        QStringList source;   // a refused duplicate never leaves the source
    };
    const Case cases[] = {
        {"on the view", false, false, {"Adams", "Baker", "Clark"}},
        {"on the folder", true, false, {"Adams", "Baker", "Clark"}},
        {"moved on the view", false, true, {"Adams"}},
        {"moved on the folder", true, true, {"Adams"}},
    };
    // Turns the duplicate check on. The folders below are still filled without questions, because
    // FolderWith inserts with the test off.
    SetCheckDuplicates(1);
    for (const Case& c : cases) {
        m_windows.clear();
        const std::int32_t from = FolderWith(QStringLiteral("Customers ") + c.what,
                                             {{"Adams", "Ann", "Acme", "10001"},
                                              {"Baker", "Bob", "Bolt", "20002"},
                                              {"Clark", "Cy", "Crane", "30003"}});
        const std::int32_t to = FolderWith(QStringLiteral("Suppliers ") + c.what,
                                           {{"Adams", "Ann", "Acme", "10001"}, {"Baker", "Bob", "Bolt", "20002"}});
        ContactView* source = OpenOn(from);
        ContactView* target = OpenOn(to);
        ASSERT_NE(source, nullptr) << c.what;
        ASSERT_NE(target, nullptr) << c.what;
        // Shows that the target starts with one of each, so a second Baker later can only come
        // from the drop.
        ASSERT_EQ(Names(target), (QStringList{"Adams", "Baker"})) << c.what;

        source->Grid().SelectAll();
        RecordingCopyQuestion question;
        SeamScope<CopyRowsQuestion> questionScope(question);
        // Made anew for each case, so that the answers are counted from the first one again.
        ScriptedDuplicates duplicates;
        duplicates.answers = {0, 1};   // Adams stays out, Baker goes in again
        SeamScope<DuplicateQuestion> duplicateScope(duplicates);
        bool bDropped = false;
        if (c.bOnFolderItem) {
            // The windows were cleared above and the source was opened first, so front() is the
            // source window. Its folder pane also lists the target folder.
            FolderList& list = m_windows.front().frame->GetFolderView()->GetList();
            // The item is found by the folder's id, which is stored as its data. The rectangle is
            // in the coordinates of the list's viewport, so the centre is mapped to the screen
            // from the viewport and not from the list.
            const QRect item = list.List()->visualItemRect(list.List()->item(list.FindItemData(static_cast<std::uint32_t>(to))));
            RowDropBlock block{&source->Grid(), list.List()->viewport()->mapToGlobal(item.center()), 0};
            ASSERT_EQ(SendWinMessage(list.List(), kMsgRowsDragOver, 0, &block), 1) << c.what;
            // On the folder list the message's parameter chooses the action: 1 moves the rows, 0
            // copies them.
            bDropped = SendWinMessage(list.List(), kMsgRowsDropped, c.bMove ? 1 : 0, &block) == 1;
        } else if (c.bMove) {
            bDropped = target->AcceptRows(*source, true);   // the drop with Shift held
        } else {
            RowDropBlock block;
            block.source = &source->Grid();
            bDropped = SendWinMessage(target, kMsgRowsDropped, 0, &block) == 1;
        }
        EXPECT_TRUE(bDropped) << c.what;
        // Clark has no match in the target and goes in without a question.
        EXPECT_EQ(duplicates.asked, (QStringList{"Adams", "Baker"})) << c.what;
        // Adams was refused and stays single, Baker was let in and is there twice, and Clark is
        // new.
        EXPECT_EQ(Names(target), (QStringList{"Adams", "Baker", "Baker", "Clark"})) << c.what;
        // In a move only the rows that went in leave the source, so Adams stays behind there.
        EXPECT_EQ(Names(source), c.source) << c.what;
        EXPECT_TRUE(m_boxes.boxes.isEmpty()) << c.what;
    }
}

TEST_F(PhoneBookFoldersTest, CancellingTheQuestionCopiesNothing)
{
    const std::int32_t from = FolderWith(QStringLiteral("Customers"), {{"Adams", "Ann", "Acme", "10001"}});
    // With no contacts the folder holds only its blank record, which is why Names is expected to
    // be empty after the cancelled drop.
    const std::int32_t to = FolderWith(QStringLiteral("Suppliers"), {});
    ContactView* source = OpenOn(from);
    ContactView* target = OpenOn(to);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->Grid().SelectAll();
    RecordingCopyQuestion question;
    question.bAnswer = false;
    SeamScope<CopyRowsQuestion> questionScope(question);
    RowDropBlock block;
    block.source = &source->Grid();
    // A cancelled question makes the drop answer 0, where an accepted one answers 1.
    EXPECT_EQ(SendWinMessage(target, kMsgRowsDropped, 0, &block), 0);
    EXPECT_EQ(question.questions.size(), 1);
    EXPECT_EQ(Names(source), QStringList{"Adams"});
    EXPECT_TRUE(Names(target).isEmpty());
}

TEST_F(PhoneBookFoldersTest, ExportedContactsReadBackIntoAnotherFolderUnchanged)
{
    struct Values {
        std::uint16_t field;
        const char* text;
    };
    // Texts that a delimited file must quote: delimiters, quotes, tabs.
    const std::vector<std::vector<Values>> contacts = {
        {{FID_CONTACT_LAST_NAME, "O'Hara"}, {FID_CONTACT_FIRST_NAME, "Kit"},
         {FID_CONTACT_COMPANY, "Hara, Hara & \"Partners\""}, {FID_CONTACT_WORK_CITY, "Cork"},
         {FID_CONTACT_WORK_PHONE, "(555) 010-2000"}},
        {{FID_CONTACT_LAST_NAME, "Zhou"}, {FID_CONTACT_FIRST_NAME, "Lan"}, {FID_CONTACT_POSITION, "Buyer"},
         {FID_CONTACT_PERSONAL_ZIP, "02134"}, {FID_CONTACT_USER_TEXT1, "tab\there"}},
    };
    // Filled by hand and not with FolderWith, as these contacts use fields that ContactValues does
    // not have. The blank record is not overwritten here.
    const std::int32_t from = AddFolder(QStringLiteral("Customers"));
    {
        ContactVol table;
        ASSERT_TRUE(table.OpenFolder(from, 0));
        for (const auto& contact : contacts) {
            ContactRec rec(table);
            rec.Clear();
            for (const Values& v : contact)
                ASSERT_EQ(rec.SetString(v.field, QString::fromUtf8(v.text)), kDbOk);
            ASSERT_EQ(rec.Insert(false), 0);
        }
        ASSERT_EQ(table.Close(), kDbOk);
    }
    ContactView* view = OpenOn(from);
    ASSERT_NE(view, nullptr);
    const QString path = m_dir.path() + QStringLiteral("/contacts.csv");
    ExportOptions options;
    // Each field is written, not just the columns the view shows. The mapping below relies on
    // this, since it counts the columns of a layout over all fields.
    options.bAllFields = true;
    options.bFieldDescription = true;
    // All rows are exported, whatever is selected in the grid.
    options.scope = RowCursor::kAllRows;
    ASSERT_TRUE(ExportRows(view->Grid(), path, options));

    // Every exported column goes back into its own field.
    Layout all(view->GetVolume(), true);
    std::vector<ImportFilter::Mapping> mapping;
    // File columns count from one and layout columns from zero, hence col + 1. The id column is
    // left out of the mapping but keeps its place in the count: were it column 0, the field in
    // column 1 would still be read from file column 2. Contacts read back thus do not bring their
    // old ids along.
    for (int col = 0; col < all.NumCols(); ++col)
        if (all.ColumnAt(col).field != FID_CONTACT_UID)
            mapping.push_back({static_cast<std::uint16_t>(all.ColumnAt(col).field), static_cast<std::uint16_t>(col + 1)});
    const std::int32_t to = AddFolder(QStringLiteral("Read back"));
    ContactVol back;
    ASSERT_TRUE(back.OpenFolder(to, 0));
    DelimitedImport import(back, mapping, DelimitedReader::Options{}, true);
    ASSERT_EQ(import.Run(path), DelimitedImport::Result::Ok);
    // The source folder's blank record comes along as a row of its own.
    EXPECT_GE(import.Imported(), static_cast<std::int32_t>(contacts.size()));
    for (const auto& contact : contacts) {
        // The last name is the key for the search, so each contact in the list above must have it
        // as its first value.
        const QString last = QString::fromUtf8(contact.front().text);
        // SeekString answers 0 when it finds the name and leaves the table on that record, which
        // the new ContactRec then reads.
        ASSERT_EQ(back.SeekString(FID_CONTACT_LAST_NAME, last), 0) << last.toStdString();
        ContactRec rec(back);
        ASSERT_EQ(rec.Read(), kDbOk);
        for (const Values& v : contact)
            EXPECT_EQ(rec.GetString(v.field), QString::fromUtf8(v.text)) << last.toStdString() << " field " << v.field;
    }
    EXPECT_EQ(back.Close(), kDbOk);
}

// The companies run against the order of the last names: Acme is Baker's, Monarch Clark's and
// Zenith Adams's. Sorting by company must therefore give Baker, Clark, Adams, which the order by
// name cannot give by chance.
TEST_F(PhoneBookFoldersTest, SortBySelectionOrdersTheContactsByTheChosenColumn)
{
    const std::int32_t folder = FolderWith(QStringLiteral("Customers"), {{"Adams", "Ann", "Zenith", ""},
                                                                         {"Baker", "Bob", "Acme", ""},
                                                                         {"Clark", "Cy", "Monarch", ""}});
    ContactView* view = OpenOn(folder);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Names(view), (QStringList{"Adams", "Baker", "Clark"}));   // by name
    // The column is looked up by its field, as its place depends on the layout. A negative result
    // means that the layout does not show it.
    const int col = view->Grid().GetLayout().FindField(FID_CONTACT_COMPANY);
    ASSERT_GE(col, 0);
    view->Grid().SelectColumn(col, GridBase::SelectMode::Replace);
    ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdSortBySelection, 0, nullptr}, &view->Grid()));
    EXPECT_EQ(view->GetVolume().GetSortField(), FID_CONTACT_COMPANY);
    EXPECT_EQ(Names(view), (QStringList{"Baker", "Clark", "Adams"}));
}

// Sets the hook on Adams, links Baker to it through the view's commands, and then looks for the
// link from both ends.
TEST_F(PhoneBookFoldersTest, SetHookAndLinkToHookLinkTwoContacts)
{
    const std::int32_t folder = FolderWith(QStringLiteral("Customers"), {{"Adams", "Ann", "Acme", ""},
                                                                         {"Baker", "Bob", "Bolt", ""}});
    ContactView* view = OpenOn(folder);
    ASSERT_NE(view, nullptr);
    const QStringList names = Names(view);
    // Number of blank rows, taken to come before the named ones. Two rows with two names give 0,
    // so Adams is row 0 and Baker row 1; with one blank row they would be rows 1 and 2.
    const std::int32_t offset = view->Grid().NumRows() - static_cast<std::int32_t>(names.size());
    ASSERT_EQ(names, (QStringList{"Adams", "Baker"}));
    ASSERT_TRUE(view->Grid().SetActiveRow(offset));
    view->Grid().SelectRow(offset, GridBase::SelectMode::Replace);
    ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdSetHook, 0, nullptr}, &view->Grid()));
    ASSERT_TRUE(view->Grid().SetActiveRow(offset + 1));
    view->Grid().SelectRow(offset + 1, GridBase::SelectMode::Replace);
    CommandUI ui;
    ui.id = BrowseView::kCmdLinkToHook;
    // With a hook set and another contact selected, the link command must be enabled before it is
    // run.
    RouteUpdateCommand(ui, &view->Grid());
    EXPECT_TRUE(ui.enabled);
    ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdLinkToHook, 0, nullptr}, &view->Grid()));

    ContactVol& table = Table(view);
    ASSERT_EQ(table.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Adams")), 0);
    ASSERT_EQ(table.GetRecord().Read(), kDbOk);
    // Taken as a value before the next search, because the table has one current record and
    // reading Baker into it replaces Adams.
    const LinkInfo adams = view->GetDocument().GetLinkInfo(table.GetRecord());
    ASSERT_EQ(table.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Baker")), 0);
    ASSERT_EQ(table.GetRecord().Read(), kDbOk);
    const LinkInfo baker = view->GetDocument().GetLinkInfo(table.GetRecord());
    // The hook is kept outside the view and would otherwise last beyond this test.
    ClearCurrentHook();
    const std::vector<LinkRow> rows = LinksOfRecord(adams);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].other.uid, baker.uid);
    EXPECT_TRUE(rows[0].bLinkOnly);
    // A single link command must show from both records: Baker's only link leads back to Adams.
    ASSERT_EQ(LinksOfRecord(baker).size(), 1u);
    EXPECT_EQ(LinksOfRecord(baker)[0].other.uid, adams.uid);
}

// Asks for the state of the two link commands with one row selected and then with two. Both must
// carry the same text and be enabled only for the single row.
TEST_F(PhoneBookFoldersTest, BothLinkItemsReadShowHistoryForOneContactAtATime)
{
    const std::int32_t folder = FolderWith(QStringLiteral("History"), {{"Adams", "Ann", "Acme", ""},
                                                                       {"Baker", "Bob", "Bolt", ""}});
    ContactView* view = OpenOn(folder);
    ASSERT_NE(view, nullptr);
    const std::int32_t offset = view->Grid().NumRows() - static_cast<std::int32_t>(Names(view).size());
    struct Case { const char* what; int selected; bool bEnabled; };
    const Case cases[] = {{"one contact", 1, true}, {"two contacts", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(view->Grid().SetActiveRow(offset));
        // Replace drops the two-row selection an earlier case may have left, so each case starts
        // from one row; the second is added only where two are wanted.
        view->Grid().SelectRow(offset, GridBase::SelectMode::Replace);
        if (c.selected == 2)
            view->Grid().SelectRow(offset + 1, GridBase::SelectMode::Add);
        // The ampersand in the expected text marks the w as the menu item's access key.
        for (const unsigned id : {BrowseView::kCmdShowLinks, BrowseView::kCmdShowHistory}) {
            CommandUI ui;
            ui.id = id;
            RouteUpdateCommand(ui, &view->Grid());
            EXPECT_EQ(ui.text, QStringLiteral("Sho&w History...")) << id;
            EXPECT_EQ(ui.enabled, c.bEnabled) << id;
        }
    }
}

// The steps a move went through.
class RecordingMoveSteps final : public RowMoveSteps {
public:
    // Called by the move as it gets to each step. The list keeps their order, so the test can
    // check the first and the last.
    void Reached(RowMove::Step step) override { steps.push_back(step); }
    std::vector<RowMove::Step> steps;
};

// Only the source window is opened: the target is reached through its item in the folder pane and
// needs no window of its own.
TEST_F(PhoneBookFoldersTest, ContactsMovedOntoAFolderGoThroughTheMoveJournal)
{
    const std::int32_t from = FolderWith(QStringLiteral("Customers"), {{"Adams", "Ann", "Acme", "10001"},
                                                                       {"Baker", "Bob", "Bolt", "20002"}});
    const std::int32_t to = FolderWith(QStringLiteral("Suppliers"), {{"Dunn", "Dora", "Dune", "40004"}});
    ContactView* source = OpenOn(from);
    ASSERT_NE(source, nullptr);
    source->Grid().SelectAll();
    RecordingCopyQuestion question;
    SeamScope<CopyRowsQuestion> questionScope(question);
    RecordingMoveSteps steps;
    // Set before the drop, or the first step would be missed. Declared after steps, it is also
    // destroyed before it.
    SeamScope<RowMoveSteps> stepsScope(steps);
    FolderList& list = m_windows.front().frame->GetFolderView()->GetList();
    const QRect item = list.List()->visualItemRect(list.List()->item(list.FindItemData(static_cast<std::uint32_t>(to))));
    RowDropBlock block{&source->Grid(), list.List()->viewport()->mapToGlobal(item.center()), 0};
    ASSERT_EQ(SendWinMessage(list.List(), kMsgRowsDragOver, 0, &block), 1);
    EXPECT_EQ(SendWinMessage(list.List(), kMsgRowsDropped, 1, &block), 1);   // with Shift: a move
    ASSERT_FALSE(steps.steps.empty());
    // The copies are written before anything else is reported and the deletes are committed last,
    // so a contact is in the target before it is gone from the source.
    EXPECT_EQ(steps.steps.front(), RowMove::Step::kCopiesWritten);
    EXPECT_EQ(steps.steps.back(), RowMove::Step::kDeletesCommitted);
    EXPECT_TRUE(Names(source).isEmpty());
    // The files a move makes under MOVE* names in the data directory must be gone once it has
    // finished.
    EXPECT_TRUE(QDir(GetDatabaseDir()).entryList({QStringLiteral("MOVE*")}, QDir::Files).isEmpty());
}
