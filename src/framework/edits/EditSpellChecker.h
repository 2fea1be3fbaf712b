#pragma once
// What an edit's Spelling command runs (Seam<EditSpellChecker>): the default
// checks the edit's text with the spelling service and its dialog.
#include "util/Seam.h"

class ControlEdit;

class EditSpellChecker {
public:
    virtual ~EditSpellChecker() = default;
    virtual void CheckSpelling(ControlEdit& edit) = 0;
};

template <> EditSpellChecker& Seam<EditSpellChecker>::Default();
