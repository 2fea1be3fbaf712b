// The Phone Book window's client offscreen over a temporary data directory:
// it opens on the last folder with its layout, shows a contact another
// process added after one refresh tick, runs the contact dialog through its
// seam, and keeps the contact commands of later work disabled.
#include "ContactsFixture.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/MDIFolderBrowser.h"
#include "folders/FolderView.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "platform/dbengine/DbSession.h"
#include "util/ChildProcess.h"

#include <QClipboard>
#include <QGuiApplication>

#include <iostream>

namespace {

// Environment variable that carries the table's name to the child process. The parent sets it and
// DISABLED_AddOneContact reads it, so both ends must use this one constant.
constexpr const char* kChildTableVar = "TESSARY_CONTACT_TABLE";

// Takes the place of the contact dialog: it notes the mode it was run in and inserts one contact
// straight into the view's table, so the view has a real new row to show afterwards.
class RecordingDialog final : public ContactDialogRunner {
public:
    bool RunContactDialog(ContactView& view, RecordEditMode mode, const LinkInfo*) override
    {
        modes.push_back(mode);
        ContactRec rec(static_cast<ContactVol&>(view.GetVolume()));
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("From the dialog")), kDbOk);
        // Insert answers 0 on success, so true here means a contact was saved.
        return rec.Insert() == 0;
    }
    std::vector<int> modes;
};

class ContactViewTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        // The layout table needs its name before Open, and has to be open before a window is made,
        // since the grid takes its layout from it.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        // The window goes first, while the layout and link tables its view may use are still open.
        // It owns the document, so m_doc would dangle after this and is cleared.
        m_window.reset();
        m_doc = nullptr;
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        ContactsFixture::TearDown();
    }
    // The window's client as the template makes it; the contact view inside.
    ContactView* Open()
    {
        auto doc = std::make_unique<ContactDoc>();
        // The plain pointer is taken before LoadFrame receives the unique_ptr. After that the
        // window owns the document, and m_doc is good only while m_window lives.
        m_doc = doc.get();
        m_phoneBook.AddDocument(m_doc);
        m_window = std::make_unique<MDIFolderBrowser>();
        m_window->resize(800, 500);
        if (!m_window->LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView))
            return nullptr;
        m_window->show();
        // Null when the window's browse view is not a ContactView, so callers check the result
        // before using it.
        return dynamic_cast<ContactView*>(m_window->GetBrowseView());
    }
    ContactDoc* m_doc = nullptr;   // the window's
    std::unique_ptr<MDIFolderBrowser> m_window;
};

}  // namespace

TEST_F(ContactViewTest, TheViewOpensOnTheLastFolderWithItsLayout)
{
    const std::int32_t folder = AddFolder(QStringLiteral("Customers"));
    {
        ContactVol table;
        ASSERT_TRUE(table.OpenFolder(folder, 0));
        ASSERT_EQ(AddContact(table, {"Adams", "Ann", "Acme", ""}), 0);
        ASSERT_EQ(table.Close(), kDbOk);
    }
    // The window is given no folder of its own. It finds one through this setting, which therefore
    // has to be written before Open.
    SetLastFolder(PhoneBookSection(), folder);
    ContactView* view = Open();
    ASSERT_NE(view, nullptr);
    auto& table = static_cast<ContactVol&>(view->GetVolume());
    EXPECT_EQ(table.GetFolderUid(), folder);
    EXPECT_EQ(table.GetTitle(), QStringLiteral("Customers"));
    // The grid is looked up by its object name, which is the grid id written as decimal text.
    auto* grid = view->findChild<TableGrid*>(QString::number(BrowseView::kGridId));
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->GetLayout().GetName().size(), 0);
    EXPECT_EQ(grid->NumRows(), table.GetRecordCount());
    EXPECT_EQ(m_doc->GetNounPlural(), QStringLiteral("contacts"));
}

// GoogleTest skips tests with the DISABLED_ prefix in a normal run. The refresh test below starts
// this one by name in a second process. It has no fixture, so it makes its own profile, message
// boxes and database session.
TEST(ContactViewChild, DISABLED_AddOneContact)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The inner block ends the table and its record before CloseDatabase ends the session they
        // work in.
        ContactVol table(qEnvironmentVariable(kChildTableVar));
        ASSERT_TRUE(table.Open());
        ContactRec rec(table);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Zeta from elsewhere")), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
    }
    CloseDatabase();
    // Tells the parent that the body ran to its end: a failed ASSERT returns earlier and the line
    // is missing.
    std::cout << "DONE" << std::endl;
}

TEST_F(ContactViewTest, AContactAddedByAnotherProcessShowsAfterOneRefreshTick)
{
    ContactView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::int32_t rows = view->Grid().NumRows();
    // A tick with nothing changed must not reread. This pins the count at 0, so the 1 expected
    // further down can only come from the child's insert.
    SendWinMessage(view, kMsgNetworkRefresh);
    EXPECT_EQ(view->RereadCount(), 0);

    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert(kChildTableVar, view->GetVolume().GetName());
    auto child = StartChildTest("ContactViewChild.DISABLED_AddOneContact", orders);
    ASSERT_TRUE(child->waitForFinished(60000));
    // Exactly one DONE line is wanted. On failure the child's error output is printed, as its own
    // test messages are not seen here.
    ASSERT_EQ(ChildLines(*child, "DONE").size(), 1u) << child->readAllStandardError().toStdString();

    SendWinMessage(view, kMsgNetworkRefresh);
    EXPECT_EQ(view->RereadCount(), 1);
    EXPECT_EQ(view->Grid().NumRows(), rows + 1);
    // CountNamed walks the view's own table and so moves its position, which is why it comes after
    // the grid checks.
    EXPECT_EQ(CountNamed(static_cast<ContactVol&>(view->GetVolume()), QStringLiteral("Zeta from elsewhere")), 1);
}

TEST_F(ContactViewTest, AddAndEditRunTheContactDialog)
{
    ContactView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::int32_t rows = view->Grid().NumRows();
    EXPECT_FALSE(view->EditRecord(kAddNewRecord, nullptr));   // no dialog registered: nothing saved

    RecordingDialog dialog;
    // Declared after the dialog and so destroyed before it: the seam does not outlive the object
    // it points to.
    SeamScope<ContactDialogRunner> scope(dialog);
    EXPECT_EQ(view->EditOrAddRecord(kAddNewRecord), 1);
    // The braces make a list with the single element 1, the number of kAddNewRecord: one run of
    // the dialog, in add mode.
    EXPECT_EQ(dialog.modes, std::vector<int>{1});
    EXPECT_EQ(view->Grid().NumRows(), rows + 1);
}

TEST_F(ContactViewTest, TheCommandsOfLaterWorkAreShownDisabled)
{
    ContactView* view = Open();
    ASSERT_NE(view, nullptr);
    // Copy Contact is the Phone Book's own: enabled, it puts the address on the clipboard.
    CommandUI copyUi;
    copyUi.id = 4816;
    RouteUpdateCommand(copyUi, &view->Grid());
    EXPECT_TRUE(copyUi.handled);
    EXPECT_TRUE(copyUi.enabled);
    // A known text goes on the clipboard first. The test asks only that the command replaces it,
    // not what the new text is.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_TRUE(RouteCommand(CommandRecord{4816, 0, nullptr}, &view->Grid()));
    EXPECT_NE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Dialling, letters, merges, paging and faxing wait for their modules.
    for (unsigned id : {4800u, 5152u, 4790u, 4791u, 4792u}) {
        CommandUI ui;
        ui.id = id;
        RouteUpdateCommand(ui, &view->Grid());
        EXPECT_TRUE(ui.handled) << id;
        EXPECT_FALSE(ui.enabled) << id;
        // A disabled command still counts as handled when routed.
        EXPECT_TRUE(RouteCommand(CommandRecord{id, 0, nullptr}, &view->Grid())) << id;
    }
    // The browser's own commands still reach the base view.
    CommandUI exportUi;
    exportUi.id = BrowseView::kCmdExport;
    RouteUpdateCommand(exportUi, &view->Grid());
    EXPECT_TRUE(exportUi.handled);
}

TEST_F(ContactViewTest, AContactsChangeNoticeMakesEveryPhoneBookViewReread)
{
    ContactView* first = Open();
    ASSERT_NE(first, nullptr);
    // Declared before the view that refers to it, so it is destroyed after it. This document is
    // not added to m_phoneBook, yet its view must get the notice too.
    ContactDoc otherDoc;
    ContactView second(otherDoc);
    ASSERT_TRUE(second.Create());
    {
        ContactVol table(first->GetVolume().GetName());
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(AddContact(table, {"Changed", "Elsewhere", "", ""}), 0);
        ASSERT_EQ(table.Close(), kDbOk);
    }
    // Counted after the insert but before the notice, so the grid still has the old number of
    // rows. The extra row below proves that the notice caused the reread.
    const std::int32_t rows = first->Grid().NumRows();
    NotifyContactsChanged(0);
    EXPECT_EQ(first->RereadCount(), 1);
    EXPECT_EQ(second.RereadCount(), 1);
    EXPECT_EQ(first->Grid().NumRows(), rows + 1);
}

namespace {

// Rows of another record type (an activity list, say) over a table of its own.
class OtherKindDoc final : public TableDoc {
public:
    explicit OtherKindDoc(const QString& path) { EXPECT_TRUE(AttachVolume(std::make_unique<ContactVol>(path))); }
    // Differs from the contacts' type, which makes the rows foreign although the table is a
    // ContactVol. The same 4 comes back as viewType in the link.
    std::uint16_t GetRecordType() override { return 4; }
};

// Keeps a copy of the link rather than the pointer, so it can be checked after the call. It
// answers false, as a dialog that saved nothing.
class LinkRecordingDialog final : public ContactDialogRunner {
public:
    bool RunContactDialog(ContactView&, RecordEditMode mode, const LinkInfo* link) override
    {
        modes.push_back(mode);
        if (link)
            links.push_back(*link);
        return false;
    }
    std::vector<int> modes;
    std::vector<LinkInfo> links;
};

}  // namespace

TEST_F(ContactViewTest, OneRowOfAnotherKindMakesALinkedContactSeveralAreRefused)
{
    ContactView* view = Open();
    ASSERT_NE(view, nullptr);
    OtherKindDoc otherDoc(Path(QStringLiteral("ACTIVITY.DB")));
    {
        auto& table = static_cast<ContactVol&>(*otherDoc.GetVolume());
        ASSERT_EQ(AddContact(table, {"First row", "", "", ""}), 0);
        ASSERT_EQ(AddContact(table, {"Second row", "", "", ""}), 0);
    }
    BrowseView source(otherDoc, BrowserTools::Instance());
    ASSERT_TRUE(source.Create());
    source.resize(400, 300);
    source.show();
    ASSERT_TRUE(source.Grid().SetActiveRow(1));
    source.Grid().SelectRow(1, GridBase::SelectMode::Replace);
    ASSERT_EQ(source.Grid().CountSelectedRows(), 1);

    LinkRecordingDialog dialog;
    SeamScope<ContactDialogRunner> scope(dialog);
    RowDropBlock block;
    block.source = &source.Grid();
    // An answer of 1 to the drag means the rows may be dropped here, 0 that they are refused.
    EXPECT_EQ(SendWinMessage(view, kMsgRowsDragOver, 0, &block), 1);
    // The drop answers 1 although the dialog returned false: the answer does not say that a
    // contact was saved.
    EXPECT_EQ(SendWinMessage(view, kMsgRowsDropped, 0, &block), 1);
    ASSERT_EQ(dialog.modes, std::vector<int>{1});
    ASSERT_EQ(dialog.links.size(), 1u);
    EXPECT_EQ(dialog.links[0].viewType, 4);
    EXPECT_NE(dialog.links[0].uid, 0);

    source.Grid().SelectAll();
    ASSERT_GT(source.Grid().CountSelectedRows(), 1);
    // The same block is sent again. It holds only the source grid, so the view sees the selection
    // as it is now, with several rows.
    EXPECT_EQ(SendWinMessage(view, kMsgRowsDragOver, 0, &block), 0);
    EXPECT_EQ(SendWinMessage(view, kMsgRowsDropped, 0, &block), 1);
    EXPECT_EQ(dialog.modes.size(), 1u);   // no dialog for several rows
}
