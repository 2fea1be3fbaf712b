/*
 * Fills the dialog combos for recurrence, span, weekday and time unit with captions from string
 * resources, keeping the code of each entry as its item data. Three of them share AttachFilled and
 * differ in the loop that adds items. The unit combo takes its whole string range first and then
 * loses the units its filter excludes. Callers should read item data, not positions, since the two
 * can differ.
 */
#include "modules/calendar/RecurrenceCombos.h"

#include "framework/base/ControlId.h"
#include "framework/controls/ComboBox.h"
#include "modules/recurrence/Recurrence.h"
#include "modules/reminders/ReminderTypes.h"
#include "util/ResString.h"

#include <QComboBox>
#include <QWidget>

namespace {

constexpr unsigned kWeekdayCaptionBase = 11301;   // "Sunday" .. 11307 "Saturday"
constexpr unsigned kLeadUnitCaptionBase = 4836;   // "Minute(s)" .. 4840 "Month(s)"
constexpr int kLeadUnitCount = 5;

bool HasControl(QWidget* dialog, unsigned id) { return dialog && FindControl(dialog, id) != nullptr; }

// Fills without drawing each item; the first item selected.
template <typename Fill>
bool AttachFilled(QWidget* dialog, unsigned id, ComboBox& combo, Fill fill)
{
    if (!HasControl(dialog, id))
        return false;
    combo.Attach(dialog, id);
    QComboBox* box = combo.Combo();
    // The earlier state is put back afterwards, so a combo whose updates were already off stays
    // that way.
    const bool bUpdates = box && box->updatesEnabled();
    if (box)
        box->setUpdatesEnabled(false);
    combo.ResetContent();
    fill();
    if (box)
        box->setUpdatesEnabled(bUpdates);
    if (combo.GetCount() > 0)
        combo.SetCurSel(0);
    return true;
}

}  // namespace

bool AttachRecurrenceCombo(QWidget* dialog, unsigned id, ComboBox& combo)
{
    return AttachFilled(dialog, id, combo, [&combo] {
        for (const std::uint16_t code : kRecurrenceComboOrder)
            combo.AddItem(LoadResString(kRecurrenceCaptionBase + code), code);
    });
}

bool AttachSpanCombo(QWidget* dialog, unsigned id, ComboBox& combo)
{
    return AttachFilled(dialog, id, combo, [&combo] {
        for (const std::uint16_t code : kSpanComboOrder)
            combo.AddItem(LoadResString(kSpanCaptionBase + code), code);
    });
}

bool AttachWeekdayCombo(QWidget* dialog, unsigned id, ComboBox& combo)
{
    return AttachFilled(dialog, id, combo, [&combo] {
        // Item data starts at 1 while the captions start at the base: day 1 takes string 11301,
        // day 7 takes 11307.
        for (unsigned day = 1; day <= 7; ++day)
            combo.AddItem(LoadResString(kWeekdayCaptionBase + day - 1), day);
    });
}

bool AttachLeadUnitCombo(QWidget* dialog, unsigned id, int filter, ComboBox& combo)
{
    if (!HasControl(dialog, id))
        return false;
    combo.AttachWithStringRange(dialog, id, kLeadUnitCaptionBase, kLeadUnitCount);
    if (combo.GetCount() > 0)
        combo.SetCurSel(0);
    FilterLeadUnitCombo(filter, combo);
    return true;
}

void RefillLeadUnitCombo(int filter, ComboBox& combo)
{
    // Filtering can only remove items, so going to a wider filter needs the full list again. No
    // item is selected here; that is left to the caller.
    combo.ResetContent();
    combo.FillFromStringRange(kLeadUnitCaptionBase, kLeadUnitCount, 0);
    FilterLeadUnitCombo(filter, combo);
}

void FilterLeadUnitCombo(int filter, ComboBox& combo)
{
    const std::array<bool, 5> kept = LeadUnitsOfFilter(filter);
    for (std::uint32_t unit = 0; unit < kept.size(); ++unit) {
        if (kept[unit])
            continue;
        // Positions shift as items go, so each unit is looked up by its item data. Filter 2 drops
        // units 0 and 1, after which unit 2 sits at position 0.
        const int index = combo.FindItemData(unit);
        if (index >= 0)
            combo.DeleteItem(index);
    }
}
