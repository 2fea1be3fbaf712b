#pragma once
// The Reminders window's browse view: every row of the ALERTS table in the
// record browser. Add and Edit go through the reminder dialog; Delete of one
// row of a series asks which of the series goes, a single row is asked
// about by its kind; rows of other modules and calendar items dropped on it
// get reminders.
// Whatever it changes reaches the calendar, the to-dos and the contacts,
// which show reminder marks, call backs and birthdays.
#include "browser/view/BrowseView.h"

class AlertsDoc;
class AlertsVol;
class Volume;

class AlertsView : public BrowseView {
public:
    explicit AlertsView(AlertsDoc& doc, QWidget* parent = nullptr);
    ~AlertsView() override;

    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override;
    void NotifyTableChanged() override;

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;
    std::span<const GridMenuItem> GetContextMenuItems() const override;

    // Several rows: the browse view's deletion; one: DeleteReminderWithConfirm.
    void OnDeleteReminders();
    bool CanAcceptRows(BrowseView& source);
    bool AcceptRows(BrowseView& source);
    // A calendar item dropped on the list (its table standing on it) gets a
    // reminder; true when one was made or changed.
    bool AcceptCalendarItem(bool bReminder, Volume& item);

protected:
    bool event(QEvent* event) override;
};

// Every Reminders window re-reads the table.
void NotifyAlertsListChanged();

// The table's current row deleted after the question its kind asks (a
// member of a series: which of the series). With pbDeferred a single row is
// left to the caller (*pbDeferred set, false answered). True when this
// deleted; with bNotify every window that shows reminders is told.
bool DeleteReminderWithConfirm(AlertsVol& table, bool bNotify, bool* pbDeferred, QWidget* parent = nullptr);
