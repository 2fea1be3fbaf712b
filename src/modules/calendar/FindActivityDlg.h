#pragma once
// The Find Activity dialog of the Calendar window: searches the shown
// calendar for an activity whose Description matches the typed text and
// shows each hit in the Day view; Find Next continues after the last hit
// once "Current Activity" is checked.
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "modules/calendar/ActivityFinder.h"

#include <functional>

class Date;
class Volume;

class FindActivityDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4685,
        kIdText = 2900,
        kIdSubstring = 2902,
        kIdFirstActivity = 2903,
        kIdCurrentActivity = 2904,
        kIdStartGroup = 1147,
        kIdFindNext = 117,
        kUserListNameId = 4770,
        kNotFoundId = 5055,
        kUnableToSelectId = 5096,
        kTextLimit = 250,
    };
    // Shows the activity of the date and uid in the Day view, selected; false
    // when it could not be selected.
    using Selector = std::function<bool(const Date& date, std::int32_t uid)>;
    // The calendar's table: asked on each search (the window may switch calendars).
    using TableSource = std::function<Volume*()>;

    FindActivityDlg(TableSource table, Selector select, QWidget* parent = nullptr);

    std::int32_t LastHit() const { return m_lastHit; }
    // The table changed: the kept hits are looked for again.
    void Forget() { m_finder.Forget(); }

protected:
    unsigned InitControls() override;
    bool OnDialogCommand(const CommandRecord& command) override;

private:
    void FindNext();

    CheckBox m_substring;
    ComboBox m_text;
    RadioGroup m_startFrom;
    TableSource m_table;
    Selector m_select;
    std::int32_t m_lastHit = -1;
    ActivityFinder m_finder;
};
