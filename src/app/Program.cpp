#include "app/Program.h"

#include "app/MainApp.h"
#include "app/CalendarModule.h"
#include "app/DocumentManagerModule.h"
#include "app/PhoneBookModule.h"
#include "app/PhoneLogViewModule.h"
#include "app/SharedTables.h"
#include "app/WordProcessorHooks.h"
#include "app/WordProcessorModule.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "folders/DuplicateOpener.h"
#include "folders/PreferencesDlg.h"
#include "interapp/OutsideContactsAction.h"
#include "interapp/PickerHooks.h"
#include "framework/base/SysChangeMonitor.h"
#include "modules/contacts/AddContactDlgHook.h"
#include "modules/calendar/AgendaReminderOwners.h"
#include "modules/contacts/ContactReminderOwners.h"
#include "modules/reminders/ReminderOwnersByKind.h"
#include "modules/reminders/list/AlertsView.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/contacts/ContactView.h"
#include "modules/todos/TodoReminderOwners.h"
#include "modules/todos/TodosView.h"
#include "modules/outside/OutsideLetters.h"
#include "modules/phonelog/PhoneDialHook.h"
#include "modules/reminders/ReminderRecordOpener.h"

#include <QApplication>

namespace {

// Show Duplicates' View: the duplicate in its module's record dialog, as a
// link to it would open it.
class LinkDuplicateOpener final : public DuplicateOpener {
public:
    int OpenDuplicate(const QString& tableFile, std::uint16_t viewType, std::int32_t uid) override
    {
        LinkInfo info;
        info.tableFile = tableFile;
        info.viewType = static_cast<std::int16_t>(viewType);
        info.uid = uid;
        return OpenLinkInfo(info, kLinkOpenRecord);
    }
};

// Reminders changed: the Reminders windows and the calendar read them again;
// after a pop-up pass (or a change of an owner's reminder) also the windows
// of the owners that show them: the contacts' call backs and birthdays.
class ProgramReminderNotice final : public ReminderChangeNotice {
public:
    void RemindersChanged(bool bPopups) override
    {
        NotifyAlertsListChanged();
        NotifyAgendaChanged(nullptr);
        if (bPopups) {
            NotifyTodosChanged(nullptr);
            NotifyContactsChanged(0);
        }
    }
};

// Go To in a reminder's notification: the record it belongs to in its
// module's record dialog.
class LinkReminderRecordOpener final : public ReminderRecordOpener {
public:
    bool OpenRecord(const LinkInfo& record) override
    {
        LinkInfo info = record;
        return OpenLinkInfo(info, kLinkOpenRecord) != 0;
    }
};

// The Preferences' refresh period reaches the shared tables' running timer.
class SharedRefreshTimer final : public RefreshTimerControl {
public:
    void UpdateRefreshTimer() override { ::UpdateRefreshTimer(); }
};

}  // namespace

// In the order of their registration; they go in the reverse one.
struct Program::Parts {
    MainApp app;
    AddContactDlgHook contactDialog;   // the Phone Book's Contact dialog
    PhoneDialHook dialler;   // the Phone Book dials through the Call dialog
    WordProcessorHooks wordProcessor;   // document information and rich-text documents
    OutsideLetters letters;   // the Phone Book's letters, merges, paging and faxing
    ContactRemindersScope contactReminders;   // the contacts follow their reminders; copies get their own
    AgendaReminderOwners activityOwners;   // so do activities
    TodoReminderOwners todoOwners;   // and to-dos
    ReminderOwnersByKind reminderOwners{&contactReminders.Owners(), &todoOwners, &activityOwners};
    SeamScope<ReminderOwners> reminderOwnersScope{reminderOwners};
    ProgramReminderNotice reminderNotice;   // every window that shows reminders
    SeamScope<ReminderChangeNotice> reminderNoticeScope{reminderNotice};
    CalendarReminderDialog reminderDialog;   // the contact dialog's Reminder... buttons
    SeamScope<ReminderDialogRunner> reminderDialogScope{reminderDialog};
    LinkDuplicateOpener duplicateOpener;
    SeamScope<DuplicateOpener> duplicateOpenerScope{duplicateOpener};
    SharedRefreshTimer refreshTimer;
    SeamScope<RefreshTimerControl> refreshTimerScope{refreshTimer};
    LinkReminderRecordOpener reminderRecordOpener;
    SeamScope<ReminderRecordOpener> reminderRecordOpenerScope{reminderRecordOpener};
    PickerHooks pickers;   // contacts and merge documents are chosen in the record picker
    OutsideContactsAction contactsAction;   // the merge, fax and copy commands' chosen contacts
};

Program::Program() : m_parts(std::make_unique<Parts>())
{
    m_parts->app.RegisterViewModule(0, PhoneBookViewModule());
    m_parts->app.RegisterViewModule(7, PhoneLogViewModule());
    m_parts->app.RegisterViewModule(3, CalendarViewModule());   // the Activity dialog, also for linked activities
    m_parts->app.RegisterViewModule(4, ActivityListViewModule());
    m_parts->app.RegisterViewModule(2, RemindersViewModule());
    m_parts->app.RegisterViewModule(1, TodoListViewModule());
    m_parts->app.RegisterViewModule(5, DocumentManagerViewModule());
    m_parts->app.RegisterViewModule(6, WordProcessorViewModule());
}

Program::~Program() = default;

MainApp& Program::App() { return m_parts->app; }

int Program::Run()
{
    MainApp& app = App();
    int result = 1;
    if (app.InitInstance()) {
        SysChangeMonitor changes;
        result = QApplication::exec();
    } else if (app.GetStartResult() == MainApp::StartResult::HandedOver) {
        result = 0;
    }
    app.ExitInstance();
    return result;
}
