#pragma once
// The Dates page of the activity dialog: the day, the start time or none,
// the length, and for an activity that is no member of a series yet its
// frequency (recurrence, weekday, span), from which the save makes the series.
#include "framework/calendar/DateCombo.h"
#include "framework/calendar/TimeCombo.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/edits/ShortEdit.h"
#include "modules/calendar/AgendaPageDlg.h"

class AgendaDatesDlg : public AgendaPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4749,
        kIdDate = 1501, kIdTime = 1500, kIdTimeLabel = 3700, kIdNoTime = 1573, kIdDuration = 1554,
        kIdDurationLabel = 3701, kIdUnit = 1555, kIdFrequency = 3702, kIdRecurrence = 1558, kIdWeekday = 2400,
        kIdForLabel = 3703, kIdSpan = 2501,
    };

    AgendaDatesDlg();

    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;
    bool SavePage() override;

    // The date and time the page shows (the time null with No Time).
    Date ShownDate() const { return m_date.GetDate(); }
    Time ShownTime() const;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void UpdateDates();
    bool IsNoTime() const;

    DateCombo m_date;
    TimeCombo m_time;
    CheckBox m_noTime;
    ShortEdit m_duration;
    ComboBox m_unit;
    ComboBox m_recurrence;
    ComboBox m_weekday;
    ComboBox m_span;
};
