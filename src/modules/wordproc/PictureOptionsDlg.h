#pragma once
// Picture Options: how the editor sizes its pictures, one of three resizing
// options. It opens on the editor's mode and hands the chosen one back on OK.
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"

class PictureOptionsDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 10482,
        kIdOriginalSize = 2968,   // Original Size, Actual Size, Keep Ratio in this order
        kIdActualSize = 2969,
        kIdKeepRatio = 2970,
    };
    // The editor's picture size modes.
    enum Mode : int { kOriginalSize = 0, kActualSize = 1, kKeepRatio = 2 };

    PictureOptionsDlg(QWidget* parent, int mode);

    // The mode shown: 0 and 2 as they are, any other value Actual Size; after
    // OK the one chosen.
    int Mode() const { return m_mode; }

protected:
    unsigned InitControls() override;
    void OnOK() override;

private:
    int m_mode;
    RadioGroup m_options;
};
