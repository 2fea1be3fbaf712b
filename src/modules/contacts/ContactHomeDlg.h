#pragma once
// The "Personal" page: the personal address and phone, the spouse, the
// birthday and whether it is shown on the calendar.
#include "framework/calendar/DateCombo.h"
#include "framework/controls/CheckBox.h"
#include "modules/contacts/ContactAddressDlg.h"
#include "util/Date.h"

class ContactHomeDlg : public ContactAddressDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4738,
        kIdSpouse = 1163, kIdDisplayOnCalendar = 1165, kIdReminder = 1167, kIdBirthday = 2980,
    };
    static constexpr unsigned kBirthdayFirstId = 5153;   // "You must specify the birthday first."

    ContactHomeDlg();

    void LoadPage(bool bFill) override;
    bool ValidatePage() override;
    // After the contact was written: makes, moves or deletes its birthday series.
    bool SavePage() override;
    // The birthday as it was when the record was shown.
    Date GetLoadedBirthday() const { return m_loadedBirthday; }

protected:
    unsigned InitControls() override;
    // "Display on Calendar" enables Reminder..., which opens the birthday's reminder.
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void OpenBirthdayReminder();

    ControlEdit m_spouse;
    DateCombo m_birthday;
    CheckBox m_displayOnCalendar;
    Date m_loadedBirthday{Date::kNullDayNumber};
};
