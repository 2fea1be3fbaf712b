#pragma once
// The Custom page of the reminder dialog: the reminder controls, always set,
// loaded each time the page is shown from the row (or for a new row the
// [Reminders] defaults) in the form the Dates page's moment asks for; the
// user's changes are kept while the page is not shown.
#include "modules/calendar/ReminderCtls.h"
#include "modules/reminders/list/AlertsPageDlg.h"

class AlertsCustomDlg : public AlertsPageDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 5140 };

    AlertsCustomDlg();

    void UpdatePage() override;
    bool ValidatePage() override;
    ReminderCtls& Controls() { return m_ctls; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    ReminderCtls m_ctls;
    bool m_bLoaded = false;
};
