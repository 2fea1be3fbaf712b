/*
 * Connects the Reminders window to the application and offers the reminder dialog to other
 * modules. Registration stores the menu and hands back two factories; no table is opened until the
 * document factory is called. RunReminderRecordDialog needs no window of its own, only a reminders
 * table.
 */
#include "modules/reminders/list/RemindersListModule.h"

#include "browser/commands/BrowseFileMenu.h"
#include "browser/view/BrowseView.h"
#include "framework/mdi/MenuResource.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/list/AddAlertsDlg.h"
#include "modules/reminders/list/AlertsDoc.h"
#include "modules/reminders/list/AlertsView.h"

#include <memory>

namespace {

constexpr unsigned kRemindersMenuId = 14611;

constexpr MenuItemDef kRemindersPopups[] = {
    {0, 0, "&Reminder"},
    {1, BrowseView::kCmdAdd, "&Add Reminder...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit Reminder...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete Reminder(s)\tDel"},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
};

constexpr auto kRemindersMenu = BrowseWindowMenu(kRemindersPopups);

}  // namespace

// Answers null for a foreign document or one whose table did not open, so no view ever stands on a
// closed table.
QWidget* MakeAlertsView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<AlertsDoc*>(document);
    if (!doc || !doc->GetVolume() || !doc->GetVolume()->IsOpen())
        return nullptr;
    // The unique_ptr destroys the view if Create fails; after success release hands it to the
    // caller.
    auto view = std::make_unique<AlertsView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

RemindersListModule RegisterRemindersListModule()
{
    RegisterMenuResource(kRemindersMenuId, kRemindersMenu);
    return {[] { return std::make_unique<AlertsDoc>(); }, MakeAlertsView};
}

bool RunReminderRecordDialog(Volume& table, bool bNew, const LinkInfo* link, QWidget* parent)
{
    auto* alerts = dynamic_cast<AlertsVol*>(&table);
    if (!alerts)
        return false;
    // The result of Execute is ignored because a cancelled dialog may still have changed the
    // table; IsChanged alone decides.
    AddAlertsDlg dlg(*alerts, bNew, link, parent);
    (void)dlg.Execute();
    if (!dlg.IsChanged())
        return false;
    // Three audiences are told in turn: the open Reminders lists, the calendar, and whoever
    // listens for reminder changes.
    NotifyAlertsListChanged();
    NotifyAgendaChanged(nullptr);
    Seam<ReminderChangeNotice>::Get().RemindersChanged(true);
    return true;
}
