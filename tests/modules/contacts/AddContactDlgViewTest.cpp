// The Contact dialog as the Phone Book view runs it: Add stores a contact in
// the view's folder, Edit shows the current row and stores its change.
#include "ContactsFixture.h"

#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/MDIFolderBrowser.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/AddContactDlgHook.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactView.h"
#include "support/GuiDriver.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs the Contact dialog through ContactView::EditRecord inside a real folder browser window and
// checks the outcome in the view's grid and volume. Open gives a new ContactDoc to both the phone
// book and the window and returns the window's browse view. WhenShown has to be called before
// EditRecord, because the dialog's modal run holds up the test until the queued work ends it.
class AddContactDlgViewTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        // The window goes first: it took ownership of the document in LoadFrame, so m_doc points
        // at nothing valid from here on.
        m_window.reset();
        m_doc = nullptr;
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        ContactsFixture::TearDown();
    }
    ContactView* Open()
    {
        auto doc = std::make_unique<ContactDoc>();
        // The raw pointer is kept because doc is empty once it has been moved into LoadFrame.
        m_doc = doc.get();
        m_phoneBook.AddDocument(m_doc);
        m_window = std::make_unique<MDIFolderBrowser>();
        m_window->resize(800, 500);
        if (!m_window->LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView))
            return nullptr;
        m_window->show();
        return dynamic_cast<ContactView*>(m_window->GetBrowseView());
    }
    // Works the dialog once its modal run has started, then ends it.
    static void WhenShown(std::function<void(AddContactDlg&)> work)
    {
        // A zero timer fires only when an event loop runs, which here is the dialog's own modal
        // loop. The work is captured by copy, since the parameter is gone by then.
        QTimer::singleShot(0, [work] {
            auto* dlg = qobject_cast<AddContactDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            Watchdog(dlg);
            work(*dlg);
        });
    }
    static QLineEdit* EditOf(Dialog& dlg, unsigned id) { return qobject_cast<QLineEdit*>(dlg.Item(id)); }

    AddContactDlgHook m_hook;
    ContactDoc* m_doc = nullptr;   // the window's
    std::unique_ptr<MDIFolderBrowser> m_window;
};

}  // namespace

TEST_F(AddContactDlgViewTest, AddStoresAContactInTheViewsFolderAndEditShowsIt)
{
    ContactView* view = Open();
    ASSERT_NE(view, nullptr);
    // Counted before the add, so the later check holds whatever rows the folder already has.
    const std::int32_t rows = view->Grid().NumRows();
    WhenShown([](AddContactDlg& dlg) {
        EXPECT_TRUE(dlg.IsNew());
        EditOf(dlg, AddContactDlg::kIdLastName)->setText(QStringLiteral("Hopper"));
        EditOf(dlg, AddContactDlg::kIdFirstName)->setText(QStringLiteral("Grace"));
        dlg.OnOK();
    });
    EXPECT_TRUE(view->EditRecord(kAddNewRecord, nullptr));
    view->Refresh();
    EXPECT_EQ(view->Grid().NumRows(), rows + 1);
    EXPECT_EQ(CountNamed(static_cast<ContactVol&>(view->GetVolume()), QStringLiteral("Hopper")), 1);

    // Edit on that row: the dialog shows it, and Cancel stores nothing.
    ContactVol& table = static_cast<ContactVol&>(view->GetVolume());
    // The edit below works on the table's current row, so this seek has to come before it; 0 means
    // found.
    ASSERT_EQ(table.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Hopper")), 0);
    WhenShown([](AddContactDlg& dlg) {
        EXPECT_FALSE(dlg.IsNew());
        EXPECT_EQ(EditOf(dlg, AddContactDlg::kIdFirstName)->text(), "Grace");
        EditOf(dlg, AddContactDlg::kIdFirstName)->setText(QStringLiteral("Amazing Grace"));
        dlg.OnCancel();
    });
    EXPECT_FALSE(view->EditRecord(kEditCurrentRecord, nullptr));
    ASSERT_EQ(table.SeekString(FID_CONTACT_LAST_NAME, QStringLiteral("Hopper")), 0);
    // A fresh record read after a new seek shows the stored name, not text left over from the
    // dialog.
    ContactRec rec(table);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(FID_CONTACT_FIRST_NAME), "Grace");
}
