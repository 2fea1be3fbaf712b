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
#include "framework/base/SysChangeMonitor.h"
#include "modules/contacts/AddContactDlgHook.h"
#include "modules/contacts/ContactReminderOwners.h"
#include "modules/outside/OutsideLetters.h"
#include "modules/phonelog/PhoneDialHook.h"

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
    LinkDuplicateOpener duplicateOpener;
    SeamScope<DuplicateOpener> duplicateOpenerScope{duplicateOpener};
    SharedRefreshTimer refreshTimer;
    SeamScope<RefreshTimerControl> refreshTimerScope{refreshTimer};
};

Program::Program() : m_parts(std::make_unique<Parts>())
{
    m_parts->app.RegisterViewModule(0, PhoneBookViewModule());
    m_parts->app.RegisterViewModule(7, PhoneLogViewModule());
    m_parts->app.RegisterViewModule(3, CalendarViewModule());   // the Activity dialog, also for linked activities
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
