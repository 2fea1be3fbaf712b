#pragma once
// A text holder that can be spell-checked: the edit controls and the word
// processor implement it; the caller owns it for the length of the check.
#include <QString>

class SpellSource {
public:
    virtual ~SpellSource() = default;
    // Replaces the holder's current selection by the text.
    virtual void ReplaceSel(const QString& text) = 0;
    // Finds the word (from the selection on, or from the start) and selects it.
    virtual void SelectWord(const QString& word, bool bForward, bool bMatchCase, bool bFromStart) = 0;
    // The first block of text, then the following ones; empty when none is left.
    virtual QString GetText() = 0;
    virtual QString GetNextText() = 0;
    // Puts the selection back as it was before the check.
    virtual void RestoreSel() = 0;
};
