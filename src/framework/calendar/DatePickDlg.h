#pragma once
// The calendar date dialog: a month calendar and a date edit; a pick writes
// the edit, a double click on a day ends the dialog with that date.
#include "framework/edits/DateEdit.h"
#include "framework/dialogs/Dialog.h"
#include "framework/calendar/MonthCalendar.h"
#include "util/Date.h"

class DatePickDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 13875, kIdPlace = 1050, kIdDate = 1350, kIdCalendar = 13952 };

    DatePickDlg(QWidget* parent, const Date& start);
    Date GetChosenDate() const { return m_date; }
    MonthCalendar& Calendar() { return *m_calendar; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MonthCalendar* m_calendar = nullptr;   // a child of the dialog
    DateEdit m_edit;
    Date m_date;
};
