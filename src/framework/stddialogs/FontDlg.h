#pragma once
// The program's own font dialog: face, style, size, the effects and the
// colour, with a sample; the choice as a FontDesc. The effects mode hides
// parts of it (1 no effects, 2 without Strikeout and Underline, 3 without
// the colour).
#include "framework/dialogs/Dialog.h"
#include "framework/paint/FontDesc.h"
#include "framework/controls/StdColorCombo.h"

#include <QFont>

class FontDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13880, kIdFace = 1136, kIdStyle = 1137, kIdSize = 1138, kIdEffects = 1072,
        kIdStrikeout = 1040, kIdUnderline = 1041, kIdColorLabel = 1091, kIdColor = 1139, kIdSampleGroup = 1073,
        kIdSample = 1092,
    };
    enum EffectsMode : int { kEffectsAndColor = 0, kNoEffects = 1, kColorOnly = 2, kNoColor = 3 };

    FontDlg(QWidget* parent, const FontDesc& initial, int effectsMode = kEffectsAndColor,
            const QString& title = QString());

    FontDesc GetFontDesc() const { return m_chosen; }
    QFont GetChosenFont() const;
    bool IsStrikeout() const { return m_strikeout; }
    bool IsUnderline() const { return m_underline; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateSample();
    FontDesc ReadControls() const;

    FontDesc m_chosen;
    int m_effects;
    QString m_title;
    StdColorCombo m_color;
    bool m_strikeout = false;
    bool m_underline = false;
};
