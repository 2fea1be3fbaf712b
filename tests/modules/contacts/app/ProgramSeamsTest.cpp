// The services the program registers for itself, reached the way a user
// reaches them: Show Duplicates' View opens the duplicate in the Contact
// dialog, and the Preferences' refresh period reaches the running refresh
// timer; both are taken back when the program goes. And menu items that
// reach their dialogs.
#include "PhoneBookProgram.h"

#include "browser/base/BrowserSettings.h"
#include "browser/print/PrintGridDlg.h"
#include "browser/view/TableGrid.h"
#include "folders/DuplicateOpener.h"
#include "folders/PreferencesDlg.h"
#include "folders/RefreshTimer.h"
#include "app/SharedTables.h"
#include "framework/base/CommandAction.h"
#include "framework/base/CommandIds.h"
#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "modules/contacts/AddContactDlg.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/contacts/MailMergeSetupDlg.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include "app/TempHome.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// The modal dialog of that template, once its run started: work, then the button.
void OnDialog(unsigned templateId, std::function<void(Dialog&)> work, unsigned button, bool* bSeen)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->AreControlsReady()) {
            OnDialog(templateId, work, button, bSeen);
            return;
        }
        Watchdog(dialog);
        EXPECT_EQ(dialog->GetTemplateId(), templateId);
        *bSeen = true;
        work(*dialog);
        FindControlAs<QAbstractButton>(dialog, button)->click();
    });
}

class ProgramSeamsTest : public ::testing::Test {
protected:
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
};

}  // namespace

TEST_F(ProgramSeamsTest, ShowDuplicatesViewOpensTheDuplicateInTheContactDialog)
{
    {
        PhoneBookProgram program([this] { home.Install(); });
        ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
        ContactView* view = program.OpenPhoneBook();
        ASSERT_NE(view, nullptr);
        auto& table = static_cast<ContactVol&>(view->GetVolume());
        ContactRec rec(table);
        rec.Init();
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Lovelace")), kDbOk);
        ASSERT_EQ(rec.Insert(), 0);
        const std::int32_t uid = rec.GetUid();

        QString shownName;
        bool bSeen = false;
        OnDialog(AddContactDlg::kTemplateId, [&shownName](Dialog& dlg) {
            shownName = FindControlAs<QLineEdit>(&dlg, AddContactDlg::kIdLastName)->text();
        }, IDCANCEL, &bSeen);
        // What the dialog's View button asks, with the table's file and kind.
        const int opened = Seam<DuplicateOpener>::Get().OpenDuplicate(table.GetFileName(), 0, uid);
        EXPECT_TRUE(bSeen);
        EXPECT_EQ(shownName, QStringLiteral("Lovelace"));
        EXPECT_EQ(opened, 0);   // cancelled: nothing changed
    }
    EXPECT_FALSE(Seam<DuplicateOpener>::IsSet());
}

TEST_F(ProgramSeamsTest, ThePreferencesRefreshPeriodReachesTheRunningTimer)
{
    {
        PhoneBookProgram program([this] { home.Install(); });
        ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
        RefreshTimer* timer = GetRefreshTimer();
        ASSERT_NE(timer, nullptr);
        const int period = GetRefreshTime() == 120 ? 90 : 120;
        bool bSeen = false;
        OnDialog(PreferencesDlg::kTemplateId, [period](Dialog& dlg) {
            FindControlAs<QLineEdit>(&dlg, PreferencesDlg::kIdRefresh)->setText(QString::number(period));
        }, IDOK, &bSeen);
        ASSERT_TRUE(RouteCommand(CommandRecord{kCmdPreferences, 0, nullptr}, program.App().GetFrame()));
        EXPECT_TRUE(bSeen);
        EXPECT_EQ(GetRefreshTime(), period);
        EXPECT_EQ(timer->GetInterval(), static_cast<std::uint32_t>(period) * 1000u);
    }
    EXPECT_FALSE(Seam<RefreshTimerControl>::IsSet());
}

// Menu items that once led nowhere, chosen from the Phone Book window's menu
// bar as a user chooses them: each opens its dialog.
TEST_F(ProgramSeamsTest, ThePhoneBooksMenuItemsReachTheirDialogs)
{
    struct Case {
        unsigned command;
        unsigned dialog;
    };
    constexpr Case kCases[] = {
        {5115, MailMergeSetupDlg::kTemplateId},   // Options > Mail Merge Setup...
        {57607, PrintGridDlg::kTemplateId},       // File > Print...
        {13015, PrintGridDlg::kTemplateId},       // File > Print Selection...
    };
    PhoneBookProgram program([this] { home.Install(); });
    ASSERT_TRUE(program.Started()) << boxes.LastText().toStdString();
    ContactView* view = program.OpenPhoneBook();
    ASSERT_NE(view, nullptr);
    view->Grid().setFocus();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        CommandAction* item = nullptr;
        for (QAction* top : program.App().GetFrame()->menuBar()->actions())
            for (CommandAction* action : top->menu()->findChildren<CommandAction*>())
                if (action->CommandId() == c.command)
                    item = action;
        ASSERT_NE(item, nullptr);
        item->UpdateState(&view->Grid());
        EXPECT_TRUE(item->isEnabled());
        bool bSeen = false;
        OnDialog(c.dialog, [](Dialog&) {}, IDCANCEL, &bSeen);
        RouteCommand(CommandRecord{c.command, 0, nullptr}, &view->Grid());
        EXPECT_TRUE(bSeen);
    }
}
