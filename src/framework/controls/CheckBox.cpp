/*
 * Maps a known flag and a checked flag onto a check box's three states and back.
 */
#include "framework/controls/CheckBox.h"

void CheckBox::Attach(QWidget* dialog, unsigned id) { AttachById(dialog, id, "CheckBox", 200); }

void CheckBox::SetTriState(bool bKnown, bool bChecked)
{
    QCheckBox* box = Box();
    box->setTristate(!bKnown);
    box->setCheckState(!bKnown ? Qt::PartiallyChecked : bChecked ? Qt::Checked : Qt::Unchecked);
}

// The grey state sets bChecked to false, so look at the result first.
bool CheckBox::GetTriState(bool* bChecked) const
{
    const Qt::CheckState state = Box()->checkState();
    *bChecked = state == Qt::Checked;
    return state != Qt::PartiallyChecked;
}
