#pragma once
// The Reminder page of the activity dialog: the reminder controls over the
// program's reminders table, for the activity's own row.
#include "modules/calendar/AgendaPageDlg.h"
#include "modules/calendar/ReminderCtls.h"

class AgendaReminderDlg : public AgendaPageDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4750 };

    AgendaReminderDlg();

    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;
    bool SavePage() override;
    ReminderCtls& Controls() { return m_ctls; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    ReminderCtls m_ctls;
};
