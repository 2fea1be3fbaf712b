#pragma once
// An edit as a text for the spelling checker: one text, the selection it had
// when the check began given back at the end.
#include "framework/spell/SpellSource.h"

class ControlEdit;

class EditSpellSource final : public SpellSource {
public:
    explicit EditSpellSource(ControlEdit& edit);

    void ReplaceSel(const QString& text) override;
    void SelectWord(const QString& word, bool bForward, bool bMatchCase, bool bFromStart) override;
    QString GetText() override;
    QString GetNextText() override { return QString(); }
    void RestoreSel() override;

private:
    ControlEdit& m_edit;
    int m_selStart;
    int m_selEnd;
};
