#pragma once
// Format Columns: width, justification and picture-or-text for every
// selected column at once; only what the user gave is changed.
#include "framework/controls/CheckBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/NumberEdit.h"

class LayoutGrid;

class FormatColumnsDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12814, kIdJustLeft = 1077, kIdJustCenter = 1078, kIdJustRight = 1079, kIdWidth = 1080,
        kIdBitmapAsText = 1379,
    };

    explicit FormatColumnsDlg(LayoutGrid& grid);

    // After OK: whether anything was given (and so changed).
    bool IsChanged() const { return m_changed; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    LayoutGrid& m_grid;
    bool m_changed = false;
    NumberEdit m_widthEdit;
    RadioGroup m_just;
    CheckBox m_bitmapCheck;
};
