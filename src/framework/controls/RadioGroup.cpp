/*
 * Treats a run of controls with consecutive ids as one choice, looking each button up in the
 * dialog on every call, so neither button pointers nor the checked state are kept here. SetCheck
 * and GetCheck walk the ids and do the real work; the id-based and query variants convert to and
 * from their index. Init has to supply the dialog and the range first.
 */
#include "framework/controls/RadioGroup.h"

#include "framework/base/ControlId.h"
#include "util/ErrorReport.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {
constexpr unsigned kFileRadioGroup = 36;
}

void RadioGroup::Init(QWidget* dialog, unsigned firstId, unsigned count)
{
    m_parent = dialog;
    m_firstId = firstId;
    m_count = count;
}

QAbstractButton* RadioGroup::Button(unsigned id) const { return FindControlAs<QAbstractButton>(m_parent, id); }

void RadioGroup::RequireParent(unsigned line) const
{
    if (!m_parent)
        ReportError(MakeErrorCode(kLibFramework, kFileRadioGroup, line), "poParent");
}

// With first id 200 and count 3, index 1 checks id 201 and unchecks 200 and 202. An index past the
// end matches no id, so it clears the run just as -1 does.
void RadioGroup::SetCheck(int index)
{
    RequireParent(60);
    for (unsigned id = Id(); id <= MaxId(); ++id) {
        QAbstractButton* button = Button(id);
        if (!button)
            continue;
        // An exclusive group refuses to uncheck its last button.
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        if (group)
            group->setExclusive(false);
        button->setChecked(index >= 0 && id == Id() + unsigned(index));
        if (group)
            group->setExclusive(exclusive);
    }
}

int RadioGroup::GetCheck() const
{
    for (unsigned id = Id(); id <= MaxId(); ++id) {
        if (QAbstractButton* button = Button(id); button && button->isChecked())
            return static_cast<int>(id - Id());
    }
    return -1;
}

void RadioGroup::SetCheckedId(unsigned id)
{
    if (id < Id() || id > MaxId())
        ReportError(MakeErrorCode(kLibFramework, kFileRadioGroup, 90), "uNewId >= Id() && uNewId <= MaxId()");
    SetCheck(static_cast<int>(id - Id()));
}

unsigned RadioGroup::GetCheckedId() const
{
    const int index = GetCheck();
    return index < 0 ? 0 : Id() + unsigned(index);
}

// Stores 0 when nothing is checked, so only the return value tells that apart from a checked first
// button.
bool RadioGroup::QueryCheck(int* index) const
{
    const int checked = GetCheck();
    *index = checked < 0 ? 0 : checked;
    return checked >= 0;
}

void RadioGroup::EnableButton(int index, bool bEnable)
{
    RequireParent(120);
    if (QAbstractButton* button = Button(Id() + unsigned(index)))
        button->setEnabled(bEnable);
}

void RadioGroup::EnableAll(bool bEnable)
{
    for (int index = int(m_count) - 1; index >= 0; --index)
        EnableButton(index, bEnable);
}
