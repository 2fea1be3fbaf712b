#pragma once
// The Reminders window as the application registers it (view type 2): its
// menu (resource 14611) and the factories of its document and view (in a
// plain MDI child), and the reminder dialog for linked reminders.
#include "framework/mdi/DocTemplate.h"

class LinkInfo;
class Volume;

struct RemindersListModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
};

// Registers the menu; answers the factories.
RemindersListModule RegisterRemindersListModule();

QWidget* MakeAlertsView(Document* doc, QWidget* parent);

// The reminder dialog on a reminders table: its current row, or a new one
// linked to link; true when it changed the table. The windows are told.
bool RunReminderRecordDialog(Volume& table, bool bNew, const LinkInfo* link, QWidget* parent);
