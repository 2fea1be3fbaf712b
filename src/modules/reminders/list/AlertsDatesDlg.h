#pragma once
// The Dates page of the reminder dialog: the event's day and time, and for a
// row that is no member of a series its frequency, from which the save makes
// the further rows. A moved day moves the contact's call back or birthday.
#include "framework/calendar/DateCombo.h"
#include "framework/calendar/TimeCombo.h"
#include "framework/controls/ComboBox.h"
#include "modules/reminders/list/AlertsPageDlg.h"
#include "util/Date.h"

class AlertsDatesDlg : public AlertsPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 5139,
        kIdDate = 1501, kIdTime = 1500, kIdFrequency = 3702, kIdRecurrence = 1558, kIdWeekday = 2400,
        kIdForLabel = 3703, kIdSpan = 2501,
    };

    AlertsDatesDlg();

    void LoadPage(bool bFirst) override;
    // Leaving the page: the day and time into the row.
    bool CheckOK() override;
    bool ValidatePage() override;
    bool SavePage() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void UpdateFrequency();
    bool StoreMoment();

    DateCombo m_date;
    TimeCombo m_time;
    ComboBox m_recurrence;
    ComboBox m_weekday;
    ComboBox m_span;
    Date m_shownDate{Date::kNullDayNumber};
    bool m_bFrequency = true;   // the row is no member of a series yet
};
