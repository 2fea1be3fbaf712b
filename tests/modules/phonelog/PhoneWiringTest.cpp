// How the rest of the program reaches the dialler and the phone log: the
// Phone Book's Dial Contact and Dial buttons once the dialler is registered,
// a blank phone refused, and the Phone Log window, which refuses deletions
// while a call is recorded and stores that call before it closes.
#include "FoldersFixture.h"

#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableGrid.h"
#include "framework/comms/DialSettings.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "folders/MDIFolderBrowser.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"
#include "modules/phonelog/AddPhoneLogDlg.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogCallDlg.h"
#include "modules/phonelog/PhoneDialHook.h"
#include "modules/phonelog/PhoneLogDoc.h"
#include "modules/phonelog/PhoneLogModule.h"
#include "modules/phonelog/PhoneLogView.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "platform/serial/FakeModem.h"
#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// Fixture with a fake modem behind COM port 1, an open contacts table and, on demand, a Phone Log
// window. The tests share the one call dialog of the program, reached through GetPhoneLogDlg, so
// each test has to end with it closed; TearDown sees to that.
class PhoneWiringTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        ASSERT_TRUE(fake.IsReady());
        // A dial command gets no reply, while a plain AT is answered with OK. "AT" is also the
        // start of "ATDT", and the longer command is registered first.
        fake.AddReply("ATDT", {});
        fake.AddReply("AT", {"\r\nOK\r\n"});
        // Port 1 is chosen for dialling and then mapped to the fake's device path, so the
        // program's own serial code talks to the fake.
        SetDialComPort(1);
        SetComPortDevice(1, fake.SlavePath());
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        contacts.SetName(GetContactTableName());
        ASSERT_TRUE(contacts.Open());
    }
    // The order runs from user to used: the call dialog goes first, then the window, then the
    // objects waiting for deletion, and the tables they may work on are closed last.
    void TearDown() override
    {
        (void)ClosePhoneLogDlg(true, nullptr);
        m_window.reset();
        // Objects handed to deleteLater normally go when an event loop runs. None runs here, so
        // their deletion is forced while the tables are still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)contacts.Close();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        FoldersFixture::TearDown();
    }
    // Returns null when the frame cannot be loaded or its active view is of another type, so
    // callers check the result. The window stays in m_window until TearDown, and the view is valid
    // only that long.
    PhoneLogView* OpenPhoneLog()
    {
        auto doc = std::make_unique<PhoneLogDoc>();
        // The template gets the bare pointer before the document is moved into the frame; after
        // the move, doc is null.
        m_phoneLog.AddDocument(doc.get());
        m_window = std::make_unique<MDIChild>();
        m_window->resize(800, 500);
        if (!m_window->LoadFrame(nullptr, std::move(doc), MakePhoneLogView))
            return nullptr;
        m_window->show();
        return dynamic_cast<PhoneLogView*>(m_window->GetActiveView());
    }
    // Counts the rows through a table object of its own, so it sees what has been stored and not
    // what the dialog still holds. A row without a last name is not counted. A failed open is only
    // recorded with EXPECT_TRUE, because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    int StoredCalls()
    {
        PhoneLogVol log;
        EXPECT_TRUE(log.Open());
        int n = 0;
        // One reference serves the whole loop: the record is read again at each row the table
        // moves to.
        Record& rec = log.GetRecord();
        for (DbResult r = log.First(); r == kDbOk; r = log.Next())
            if (rec.Read() == kDbOk && !rec.GetString(FID_PHONELOG_LAST_NAME).isEmpty())
                ++n;
        return n;
    }

    FakeClock clock;
    FakeModem fake;
    ContactVol contacts;
    // Members are destroyed in reverse order, so the window declared below goes before the
    // template that its document was added to.
    DocTemplate m_phoneLog{4616, QStringLiteral("Phone Log\nphonelog"), {}, {}};
    std::unique_ptr<MDIChild> m_window;
};

} // namespace

TEST_F(PhoneWiringTest, ThePhoneBookDialsOnceTheDiallerIsThere)
{
    ContactRec contact(contacts);
    contact.Clear();
    ASSERT_EQ(contact.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Doe")), kDbOk);
    // Phone 0 is the work phone. The work extension set below is joined to it in the call as
    // "555-1234 x56".
    ASSERT_EQ(contact.SetPhone(0, QStringLiteral("555-1234")), kDbOk);
    ASSERT_EQ(contact.SetString(FID_CONTACT_WORK_EXTENSION, QStringLiteral("56")), kDbOk);
    ASSERT_EQ(contact.Insert(false), 0);

    // Without a dialler nothing dials.
    EXPECT_FALSE(Seam<ContactDialHook>::Get().CanDial());
    EXPECT_EQ(DialContact(nullptr, contact), 0);
    EXPECT_EQ(GetPhoneLogDlg(), nullptr);

    // Constructing the hook is all it takes to register it: the next line already finds a dialler
    // through the seam, where the same question gave false above.
    PhoneDialHook dialler;
    EXPECT_TRUE(Seam<ContactDialHook>::Get().CanDial());
    EXPECT_EQ(DialContactPhone(nullptr, contact, 1), 0);   // no personal phone
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Phone number is blank."));
    EXPECT_EQ(GetPhoneLogDlg(), nullptr);

    // One phone: dialled at once, the call linked to the contact.
    ASSERT_EQ(DialContact(nullptr, contact), 1);
    AddPhoneLogDlg* dlg = GetPhoneLogDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(Seam<ContactDialHook>::Get().IsCallOpen());
    EXPECT_EQ(dlg->GetCall().GetString(FID_PHONELOG_LAST_NAME), QStringLiteral("Doe"));
    EXPECT_EQ(dlg->GetCall().GetString(FID_PHONELOG_PHONE), QStringLiteral("555-1234 x56"));
    EXPECT_EQ(dlg->GetCall().GetLong(FID_PHONELOG_CONTACT_UID), contact.GetUid());
    // The modem is served from the event loop, so events are pumped in slices of up to 20 ms until
    // the dial command arrives or 5 seconds have passed. The loop can end either way, hence the
    // check after it. The hyphen is dropped on the way: "555-1234 x56" is dialled as 5551234.
    QDeadlineTimer deadline(5000);
    while (!fake.Received().contains("ATDT5551234\r") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(fake.Received().contains("ATDT5551234\r"));   // the extension is not dialled
}

TEST_F(PhoneWiringTest, ThePhoneLogWindowWaitsForTheCallInProgress)
{
    PhoneLogView* view = OpenPhoneLog();
    ASSERT_NE(view, nullptr);
    // The call has a last name but no phone number. The name is what makes StoredCalls count it
    // later.
    ASSERT_EQ(StartPhoneCall(view, QString(), 0, QStringLiteral("Roe"), QString(), QString(), QString(), nullptr, true), 1);
    ASSERT_TRUE(IsPhoneLogDlgOpen());

    // OnCommand returns true although nothing is deleted: the command counts as handled, and the
    // message box is the sign of the refusal.
    CommandRecord remove;
    remove.id = BrowseView::kCmdDelete;
    EXPECT_TRUE(view->OnCommand(remove));
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("This operation is not available when the Phone Log dialog box is visible."));
    EXPECT_TRUE(IsPhoneLogDlgOpen());

    // Add from the window binds the dialog to it; closing the window stores the call first.
    ASSERT_TRUE(view->EditRecord(kAddNewRecord, nullptr) == false);
    // EditRecord gave false and yet the dialog is open, so its result does not tell whether adding
    // has begun.
    ASSERT_TRUE(IsPhoneLogDlgOpen());
    EXPECT_EQ(StoredCalls(), 1);   // the first call, stored when the second began
    // Asking whether the window may close is not a mere query: it closes the dialog bound to the
    // window.
    EXPECT_TRUE(m_window->CanCloseChildren());
    EXPECT_FALSE(IsPhoneLogDlgOpen());
}

TEST_F(PhoneWiringTest, AContactDroppedOnTheCallDialogBecomesItsContactOnTheWorkPhone)
{
    (void)contacts.Close();
    DocTemplate phoneBook(4609, QStringLiteral("Phone Book\ncontact"), {}, {});
    auto doc = std::make_unique<ContactDoc>();
    phoneBook.AddDocument(doc.get());
    MDIFolderBrowser window;
    window.resize(800, 500);
    ASSERT_TRUE(window.LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView));
    window.show();
    auto* source = dynamic_cast<BrowseView*>(window.GetBrowseView());
    ASSERT_NE(source, nullptr);
    // The contact, stored in the window's own table.
    ContactRec contact(static_cast<ContactVol&>(source->GetVolume()));
    contact.Clear();
    ASSERT_EQ(contact.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Poe")), kDbOk);
    // The two numbers differ so that the result shows which was taken: the call starts on the
    // personal 555-3333 and must end on the work phone 555-2222.
    ASSERT_EQ(contact.SetPhone(0, QStringLiteral("555-2222")), kDbOk);
    ASSERT_EQ(contact.SetPhone(1, QStringLiteral("555-3333")), kDbOk);
    ASSERT_EQ(contact.Insert(false), 0);
    source->Refresh();
    source->Grid().FillRows(0);
    // The contact's row is not known in advance, so the table is moved to each row in turn and its
    // uid compared. Without a match, row ends equal to NumRows and the assertion after the loop
    // stops the test.
    std::int32_t row = 0;
    for (; row < source->Grid().NumRows(); ++row) {
        ASSERT_TRUE(source->Grid().SetActiveRow(row));
        ASSERT_TRUE(source->Grid().GoToActiveRow());
        if (source->GetVolume().ReadCurrentUid() == contact.GetUid())
            break;
    }
    ASSERT_LT(row, source->Grid().NumRows());
    // AcceptRows is given the view and no row number, so the contact has to be the selected row,
    // and the only one.
    source->Grid().SelectRow(row, GridBase::SelectMode::Replace);

    // The call starts with a number and no names, so the link and the last name checked below can
    // only come from the drop.
    ASSERT_EQ(StartPhoneCall(nullptr, QStringLiteral("555-3333"), 0, QString(), QString(), QString(), QString(),
                             nullptr, true), 1);
    AddPhoneLogDlg* dlg = GetPhoneLogDlg();
    ASSERT_TRUE(AddPhoneLogDlg::CanAcceptRows(*source));
    ASSERT_TRUE(dlg->AcceptRows(*source));
    EXPECT_TRUE(dlg->GetCallPage()->IsLinked());
    EXPECT_EQ(dlg->GetCall().GetString(FID_PHONELOG_LAST_NAME), QStringLiteral("Poe"));
    EXPECT_EQ(dlg->GetCall().GetString(FID_PHONELOG_PHONE), QStringLiteral("555-2222"));   // the work phone
    // The dialog is closed while the source window still exists; that window is local and ends
    // with the test, before TearDown runs.
    EXPECT_EQ(ClosePhoneLogDlg(true, nullptr), 1);
    // Opens the fixture's table again, which was closed while the window worked on its own.
    ASSERT_TRUE(contacts.Open());
}
