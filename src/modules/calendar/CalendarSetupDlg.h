#pragma once
// The Calendar Setup dialog: the [Calendar] settings that shape the calendar
// views and new activities. OK checks the day's start and end before it
// writes anything, then tells the open Calendar windows as the user chose
// (0x1341: new views only, every open one, or the active one).
#include "framework/controls/CheckBox.h"
#include "framework/controls/ColorCombo.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"

class CalendarSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4729,
        kIdFirstDaySlot = 2409,
        kIdLastDaySlot = 2410,
        kIdShowCallBacks = 2418,
        kIdFirstDayOfWeek = 1200,
        kIdNumberOfWeekDays = 2400,
        kIdWeekDaySlice = 2414,
        kIdWeekScrollBars = 2968,
        kIdNewViewsOnly = 2403,
        kIdAllActiveViews = 2404,
        kIdCurrentView = 2405,
        kIdDaySlice = 2413,
        kIdShowNextPrevMonths = 2401,
        kIdRegularHoursColor = 2406,
        kIdAfterHoursColor = 2407,
        kIdConflictColor = 2408,
        kIdReminderForNewEvents = 2502,
        kIdUseCustom = 2415,
        kIdUseDaySlice = 2416,
        kIdNewEventSlice = 2417,
        kDayEndWarningId = 5093,
        kMsgApplySettings = 0x1341,
    };

    explicit CalendarSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ComboBox m_firstSlot;
    ComboBox m_lastSlot;
    CheckBox m_showCallBacks;
    ComboBox m_firstDayOfWeek;
    ComboBox m_weekDays;
    ComboBox m_weekSlice;
    CheckBox m_weekScrollBars;
    RadioGroup m_viewsToUpdate;
    ComboBox m_daySlice;
    CheckBox m_showNextPrev;
    ColorCombo m_regularColour;
    ColorCombo m_afterColour;
    ColorCombo m_conflictColour;
    CheckBox m_reminderForNew;
    RadioGroup m_lengthChoice;
    ComboBox m_newEventSlice;
};

// Sends the settings notice as the choice says: 0 nobody, 1 every window of
// the main frame, 2 the active window's view.
void ApplyCalendarSettings(int viewsToUpdate);
