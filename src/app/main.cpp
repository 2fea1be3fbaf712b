// tessary: the main program. The application's start-up, the message loop,
// then the shut-down, which also closes what a failed start opened. A start
// that found the program running brings that one to the front and ends
// with 0.
#include "app/CalendarModule.h"
#include "app/MainApp.h"
#include "app/DocumentManagerModule.h"
#include "app/PhoneBookModule.h"
#include "app/PhoneLogViewModule.h"
#include "app/WordProcessorHooks.h"
#include "app/WordProcessorModule.h"
#include "framework/appshell/GuardedApplication.h"
#include "framework/base/SysChangeMonitor.h"
#include "framework/dialogs/QtMessageBoxSink.h"
#include "framework/mdi/TitleBarIconStyle.h"
#include "modules/contacts/AddContactDlgHook.h"
#include "modules/contacts/ContactReminderOwners.h"
#include "modules/phonelog/PhoneDialHook.h"

int main(int argc, char** argv)
{
    GuardedApplication qapp(argc, argv);
    TitleBarIconStyle::Install();   // before any window, so that none is polished twice
    QtMessageBoxSink boxes;
    MainApp app;
    AddContactDlgHook contactDialog;   // the Phone Book's Contact dialog, for the whole run
    PhoneDialHook dialler;   // the Phone Book dials through the Call dialog, for the whole run
    app.RegisterViewModule(0, PhoneBookViewModule());
    app.RegisterViewModule(7, PhoneLogViewModule());
    app.RegisterViewModule(3, CalendarViewModule());   // the Activity dialog, also for linked activities
    app.RegisterViewModule(5, DocumentManagerViewModule());
    app.RegisterViewModule(6, WordProcessorViewModule());
    WordProcessorHooks wordProcessor;   // document information and rich-text documents, for the whole run
    RegisterContactReminders();   // the contacts follow their reminders; copies get their own
    int result = 1;
    if (app.InitInstance()) {
        SysChangeMonitor changes;
        result = qapp.exec();
    } else if (app.GetStartResult() == MainApp::StartResult::HandedOver) {
        result = 0;
    }
    app.ExitInstance();
    return result;
}
