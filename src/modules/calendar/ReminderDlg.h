#pragma once
// The stand-alone "Reminder" dialog: edits one ALERTS row (a contact's call
// back or birthday) with the reminder controls. A reminder unchecked stays
// as a silenced row; a birthday's change goes to its whole series.
#include "framework/dialogs/Dialog.h"
#include "modules/calendar/ReminderCtls.h"
#include "modules/reminders/AlertsRec.h"

#include <cstdint>

class AlertsVol;

class ReminderDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4710 };

    // The caller runs it (Execute).
    ReminderDlg(QWidget* parent, AlertsVol& alerts, std::int32_t uid);

    ReminderCtls& Controls() { return m_ctls; }
    // The row was written.
    bool IsChanged() const { return m_bChanged; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    ReminderCtls m_ctls;
    AlertsVol& m_alerts;
    AlertsRec m_row;
    std::int32_t m_uid;
    bool m_bChanged = false;
};
