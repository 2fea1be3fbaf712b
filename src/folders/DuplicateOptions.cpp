/*
 * Maps three radio buttons to two settings, in both directions. CheckDuplicates is tested first,
 * so a stored 0 selects "Don't check" whatever SkipDuplicates holds.
 */
#include "folders/DuplicateOptions.h"

#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "platform/dbengine/DbSession.h"

#include <QRadioButton>

namespace DuplicateOptions {

void Load(Dialog& dialog)
{
    unsigned id = kShowAll;
    if (GetCheckDuplicates() == 0)
        id = kDontCheck;
    else if (GetSkipDuplicates() != 0)
        id = kSkipAll;
    if (auto* button = FindControlAs<QRadioButton>(&dialog, id))
        button->setChecked(true);
}

void Store(Dialog& dialog)
{
    auto checked = [&](unsigned id) {
        auto* button = FindControlAs<QRadioButton>(&dialog, id);
        return button && button->isChecked();
    };
    // "Don't check" stores 0 and 0, "Show all" 1 and 0, "Skip all" 1 and 1; no checked button
    // stores the same as "Show all".
    SetCheckDuplicates(checked(kDontCheck) ? 0 : 1);
    SetSkipDuplicates(checked(kSkipAll) ? 1 : 0);
}

}  // namespace DuplicateOptions
