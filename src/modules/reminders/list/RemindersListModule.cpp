#include "modules/reminders/list/RemindersListModule.h"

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

constexpr MenuItemDef kRemindersMenu[] = {
    {0, 0, "&File"},
    {1, 57607, "&Print..."},
    {1, 57608, "Print Pre&view"},
    {1, 13015, "Print &Selection..."},
    {1, 13889, "Pa&ge Setup..."},
    {1, 13888, "Print Se&tup..."},
    {1, 0, ""},
    {1, 0, "&Report"},
    {2, 12921, "&New Report..."},
    {2, 12922, "&Modify Report..."},
    {2, 12923, "&Print Report...\tCtrl+P"},
    {2, 12924, "Pre&view Report..."},
    {2, 12951, "Print with &Default Report"},
    {1, 0, ""},
    {1, 13894, "&Import..."},
    {1, 13017, "Import from Previous &Version..."},
    {1, 13895, "E&xport..."},
    {1, 0, ""},
    {1, 13896, "E&xit\tCtrl+Q"},
    {0, 0, "&Reminder"},
    {1, BrowseView::kCmdAdd, "&Add Reminder...\tIns"},
    {1, BrowseView::kCmdEdit, "&Edit Reminder...\tEnter"},
    {1, BrowseView::kCmdDelete, "&Delete Reminder(s)\tDel"},
    {1, 0, ""},
    {1, BrowseView::kCmdGlobalUpdate, "&Global Update..."},
};

}  // namespace

QWidget* MakeAlertsView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<AlertsDoc*>(document);
    if (!doc || !doc->GetVolume() || !doc->GetVolume()->IsOpen())
        return nullptr;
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
    AddAlertsDlg dlg(*alerts, bNew, link, parent);
    (void)dlg.Execute();
    if (!dlg.IsChanged())
        return false;
    NotifyAlertsListChanged();
    NotifyAgendaChanged(nullptr);
    Seam<ReminderChangeNotice>::Get().RemindersChanged(true);
    return true;
}
