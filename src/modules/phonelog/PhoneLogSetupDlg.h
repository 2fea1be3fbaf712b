#pragma once
// The Phone Log Setup dialog: the captions and the default values of the
// two user fields of the calls.
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"

class PhoneLogSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4720, kIdCaption1 = 2703, kIdCaption2 = 2704, kIdDefault1 = 1204, kIdDefault2 = 1205 };

    explicit PhoneLogSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    ControlEdit m_captions[2];
    ControlEdit m_defaults[2];
};

// Every Phone Log window takes the captions of its fields again; every
// Phone Log window re-reads its calls (set by the Phone Log view).
void NotifyPhoneLogSettingsChanged();
void NotifyPhoneLogChanged();
