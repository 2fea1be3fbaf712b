// The Phone Book in the running program, offscreen on a temporary home: a
// contact added through the Contact dialog (driven by its control ids)
// shows in a second Phone Book window at once, and is found with the Find
// command after the program was started again. Each start of the program
// runs in a process of its own, the way a user starts it twice.
#include "PhoneBookProgram.h"

#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "browser/find/FindDlg.h"
#include "browser/find/FindFieldDlg.h"
#include "browser/view/TableGrid.h"
#include "folders/FolderBrowserPanes.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/AddContactDlgHook.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactReminderOwners.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"
#include "util/AppIdentity.h"
#include "util/ChildProcess.h"
#include "util/Directories.h"

#include "app/TempHome.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

// The restart test puts its temporary home under this name, and InstallChildHome reads it back in
// the child process. Both sides must use this constant: with the variable unset, the child's
// module path would become plain "/bin/tessary".
constexpr const char* kHomeVar = "TESSARY_PHONEBOOK_HOME";

struct NewContact {
    QString last;
    QString first;
    QString company;
};
// Both child processes and the window test use this one contact. The restart test spells the same
// values out in the FOUND line it expects, so a change here needs one there.
const NewContact kAda {QStringLiteral("Lovelace"), QStringLiteral("Ada"), QStringLiteral("Analytical Engines")};

// Works the modal dialog of that type once its run has started.
template <class T>
void WhenShown(const std::function<void(T&)>& work, bool* bSeen)
{
    // The timer only queues the work, so this has to be called before the command that opens the
    // dialog. The dialog's own event loop then runs it while that command is still waiting. The
    // flag behind bSeen must stay alive until the timer has fired.
    QTimer::singleShot(0, [work, bSeen] {
        auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal dialog is up and when it is one of another type.
        // The assertion leaves just this lambda, so the caller learns of it through a flag that
        // stays false.
        ASSERT_NE(dlg, nullptr);
        Watchdog(dlg);
        *bSeen = true;
        // The flag is set before the work starts: it says that the right dialog appeared, not that
        // the work in it succeeded.
        work(*dlg);
    });
}

// The Add command of the view with the Contact dialog filled in by its
// control ids and ended with its OK button.
bool AddThroughTheDialog(ContactView& view, const NewContact& c)
{
    bool bSeen = false;
    WhenShown<AddContactDlg>([c](AddContactDlg& dlg) {
        EXPECT_TRUE(dlg.IsNew());
        FindControlAs<QLineEdit>(&dlg, AddContactDlg::kIdLastName)->setText(c.last);
        FindControlAs<QLineEdit>(&dlg, AddContactDlg::kIdFirstName)->setText(c.first);
        FindControlAs<QLineEdit>(&dlg, AddContactDlg::kIdCompany)->setText(c.company);
        auto* ok = FindControlAs<QAbstractButton>(&dlg, IDOK);
        ASSERT_NE(ok, nullptr);
        ok->click();
    }, &bSeen);
    // The call returns after the dialog has ended. A routed command alone is not enough, since it
    // could have finished without showing the Contact dialog; hence both conditions.
    const bool bRouted = RouteCommand(CommandRecord{BrowseView::kCmdAdd, 0, nullptr}, &view.Grid());
    return bRouted && bSeen;
}

// The active row's contact as "last|first|company".
QString ActiveContact(ContactView& view)
{
    // The grid goes to its active row before the volume's record is read. No active row or a
    // failed read gives an empty string, which the restart test would see as a FOUND line without
    // a name.
    if (!view.Grid().GoToActiveRow())
        return {};
    Record& rec = view.GetVolume().GetRecord();
    if (rec.Read() != kDbOk)
        return {};
    return rec.GetString(FID_CONTACT_LAST_NAME) + u'|' + rec.GetString(FID_CONTACT_FIRST_NAME) + u'|' +
           rec.GetString(FID_CONTACT_COMPANY);
}

// A child run's home: the one the parent test made, the program installed in it.
void InstallChildHome()
{
    // PhoneBookProgram calls this after the application object is made and before InitInstance, so
    // start-up already runs with the child's path.
    AppIdentity::SetModulePath(qEnvironmentVariable(kHomeVar) + QStringLiteral("/bin/tessary"));
    ForgetDirectories();
}

}  // namespace

TEST(PhoneBookEndToEndTest, AContactAddedInOneWindowShowsInTheSecondAtOnce)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        // The block ends the program, through ExitInstance in its destructor, while the home and
        // the recorded boxes still exist. The check after the block therefore covers messages
        // shown during shutdown too.
        PhoneBookProgram program([&home] { home.Install(); });
        ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
        ContactView* first = program.OpenPhoneBook();
        ASSERT_NE(first, nullptr);
        // The View command again on the active Phone Book opens a second window.
        ContactView* second = program.OpenPhoneBook();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(first, second);
        // Both windows must be on the same table, or the second would have no reason to show the
        // new contact.
        EXPECT_EQ(first->GetVolume().GetName(), second->GetVolume().GetName());

        // Counts are taken before the add and compared by difference, because a new table need not
        // be empty: it can start with a blank record.
        const std::int32_t rows = second->Grid().NumRows();
        const int rereads = second->RereadCount();
        ASSERT_TRUE(AddThroughTheDialog(*first, kAda));
        EXPECT_EQ(first->Grid().NumRows(), rows + 1);
        // No events are processed between the add and this check, so the reread must have happened
        // by the time the Add command returned, and exactly once for the one save.
        EXPECT_EQ(second->RereadCount(), rereads + 1);
        ASSERT_EQ(second->Grid().NumRows(), rows + 1);
        auto& table = static_cast<ContactVol&>(second->GetVolume());
        // The search uses the second window's own volume, which shows that the contact is
        // reachable there and not just counted in its grid.
        ASSERT_EQ(table.SeekString(FID_CONTACT_LAST_NAME, kAda.last), 0);
        ContactRec rec(table);
        ASSERT_EQ(rec.Read(), kDbOk);
        EXPECT_EQ(rec.GetString(FID_CONTACT_COMPANY), kAda.company);
        // The second window's reader does not make the good save an error.
        EXPECT_TRUE(boxes.boxes.isEmpty()) << (boxes.boxes.isEmpty() ? "" : boxes.LastText().toStdString());
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << (boxes.boxes.isEmpty() ? "" : boxes.LastText().toStdString());
}

// The restart test runs this by name in a separate process. Results travel back as lines on
// standard output, and a failed ASSERT returns before the closing ADDED line.
TEST(PhoneBookEndToEndChild, DISABLED_AddAContact)
{
    ScopedRuntimeDir runtime;
    RecordingMessageBoxes boxes;
    {
        PhoneBookProgram program(InstallChildHome);
        ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
        ContactView* view = program.OpenPhoneBook();
        ASSERT_NE(view, nullptr);
        const std::int32_t rows = view->Grid().NumRows();
        ASSERT_TRUE(AddThroughTheDialog(*view, kAda));
        ASSERT_EQ(view->Grid().NumRows(), rows + 1);
        std::cout << "ROWS " << view->Grid().NumRows() << std::endl;
        program.App().GetFrame()->close();
    }
    // The parent cannot see boxes recorded in this process, so each is printed, after shutdown,
    // and a single BOX line fails the parent test.
    for (const auto& box : boxes.boxes)
        std::cout << "BOX " << box.text.toStdString() << std::endl;
    std::cout << "ADDED" << std::endl;
}

// Relies on DISABLED_AddAContact having finished in the same home; it adds nothing itself.
TEST(PhoneBookEndToEndChild, DISABLED_FindTheContact)
{
    ScopedRuntimeDir runtime;
    RecordingMessageBoxes boxes;
    {
        PhoneBookProgram program(InstallChildHome);
        ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
        // The last run's window comes back with the saved desktop, or the View command opens one.
        ContactView* view = nullptr;
        MDIFrame* frame = MDIFrame::GetMDIFrame();
        ASSERT_NE(frame, nullptr);
        std::cout << "REOPENED " << frame->Children().size() << std::endl;
        // A reopened window whose active view is not the expected one leaves view null and fails
        // below; it does not fall back to opening another.
        if (MDIChild* child = frame->FindTemplateChild(program.App().GetDocTemplate(0), true)) {
            auto* panes = dynamic_cast<FolderBrowserPanes*>(child->GetActiveView());
            view = panes ? dynamic_cast<ContactView*>(panes->GetBrowseView()) : nullptr;
        } else {
            view = program.OpenPhoneBook();
        }
        ASSERT_NE(view, nullptr);
        std::cout << "ROWS " << view->Grid().NumRows() << std::endl;
        ASSERT_TRUE(view->Grid().SetActiveRow(0));

        bool bSeen = false;
        // Armed before the Find command is routed, for the same reason as with the Contact dialog.
        WhenShown<FindFieldDlg>([](FindFieldDlg& dlg) {
            auto* fields = FindControlAs<QListWidget>(&dlg, FindDlg::kIdFields);
            ASSERT_NE(fields, nullptr);
            // Text in front of the field name does not matter; the first match is taken.
            const auto found = fields->findItems(QStringLiteral("Last Name"), Qt::MatchEndsWith);
            ASSERT_FALSE(found.isEmpty());
            fields->setCurrentItem(found.first());
            FindControlAs<QComboBox>(&dlg, FindDlg::kIdValue)->setEditText(kAda.last);
            // The value field's command goes to the dialog ahead of Find Next, once field and text
            // are both set.
            dlg.OnCommand({FindDlg::kIdValue, 768, nullptr});
            dlg.OnCommand({FindDlg::kIdFindNext, 0, nullptr});
        }, &bSeen);
        ASSERT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdFind, 0, nullptr}, &view->Grid()));
        ASSERT_TRUE(bSeen);
        std::cout << "FOUND " << ActiveContact(*view).toStdString() << std::endl;
    }
    for (const auto& box : boxes.boxes)
        std::cout << "BOX " << box.text.toStdString() << std::endl;
    std::cout << "DONE" << std::endl;
}

TEST(PhoneBookEndToEndTest, AContactAddedThroughTheDialogIsFoundAfterARestart)
{
    TempHome home;
    QProcessEnvironment orders;
    // HOME and the XDG directories point into the temporary home as well, so that settings and
    // data looked up through them stay out of the real user's directories.
    orders.insert(QString::fromLatin1(kHomeVar), home.Path());
    orders.insert(QStringLiteral("HOME"), home.Path());
    orders.insert(QStringLiteral("XDG_CONFIG_HOME"), home.Path() + QStringLiteral("/.config"));
    orders.insert(QStringLiteral("XDG_DATA_HOME"), home.Path() + QStringLiteral("/.local/share"));

    auto first = StartChildTest(QStringLiteral("PhoneBookEndToEndChild.DISABLED_AddAContact"), orders);
    // The first child must be finished before the second starts, since the second reads what it
    // saved. The wait gives up after 60 seconds.
    ASSERT_TRUE(first->waitForFinished(60000));
    const QString firstOut = QString::fromUtf8(first->readAllStandardOutput());
    // The leading newline ties the marker to the start of a line, as in "ROWS 2" followed by
    // "ADDED".
    ASSERT_TRUE(firstOut.contains(QStringLiteral("\nADDED"))) << firstOut.toStdString()
                                                              << first->readAllStandardError().toStdString();
    EXPECT_FALSE(firstOut.contains(QStringLiteral("BOX "))) << firstOut.toStdString();

    auto second = StartChildTest(QStringLiteral("PhoneBookEndToEndChild.DISABLED_FindTheContact"), orders);
    ASSERT_TRUE(second->waitForFinished(60000));
    const QString secondOut = QString::fromUtf8(second->readAllStandardOutput());
    ASSERT_TRUE(secondOut.contains(QStringLiteral("\nDONE"))) << secondOut.toStdString()
                                                              << second->readAllStandardError().toStdString();
    // The two runs share no memory, so the name can only have come from what the first one stored
    // in the home.
    EXPECT_TRUE(secondOut.contains(QStringLiteral("FOUND Lovelace|Ada|Analytical Engines"))) << secondOut.toStdString();
    EXPECT_FALSE(secondOut.contains(QStringLiteral("BOX "))) << secondOut.toStdString();
}
