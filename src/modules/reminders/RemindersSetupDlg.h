#pragma once
// The Reminders Setup dialog: edits the [Reminders] settings. OK checks every
// field before it writes any, so a refused value leaves the file as it was.
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ShortEdit.h"
#include "framework/sound/SoundCombo.h"

class RemindersSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4712,
        kIdAlertType = 1200,
        kIdSound = 1556,
        kIdLeadTime = 1554,
        kIdLeadUnit = 1555,
        kIdShowPopup = 1557,
        kIdScanFrequency = 1558,
        kIdSnooze = 1559,
        kIdDisableAll = 153,
        kIdDisableWarning = 2968,
        kIdPlaySound = 137,
    };

    explicit RemindersSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void PlaySelectedSound();

    ComboBox m_type;
    SoundCombo m_sound;
    ShortEdit m_leadTime;
    ComboBox m_leadUnit;
    CheckBox m_showPopup;
    ShortEdit m_scanFrequency;
    ShortEdit m_snooze;
    CheckBox m_disableAll;
    CheckBox m_disableWarning;
};
