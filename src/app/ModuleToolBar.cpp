#include "app/ModuleToolBar.h"

#include <algorithm>

namespace {

// Calendar items: which button takes which kind of item.
enum class ItemRule { Always, CallBackOnly, ActivityOnly };
struct ItemDrop {
    unsigned commandId;
    ItemRule rule;
};
constexpr ItemDrop kItemDrops[] = {
    {4783, ItemRule::Always},        // Reminders view: the item's reminder
    {4789, ItemRule::Always},        // Create a reminder
    {4892, ItemRule::Always},        // Reminder
    {4800, ItemRule::CallBackOnly},  // Dial Contact: the call-back's contact
    {12972, ItemRule::Always},       // Set Hook
    {12973, ItemRule::Always},       // Link to Hook
    {13905, ItemRule::Always},       // Delete, with confirmation
    {13906, ItemRule::ActivityOnly}, // Notes
};

// Record rows: which button takes which rows.
enum class RowsRule { NotActivities, SingleRow };
struct RowsDrop {
    unsigned commandId;
    RowsRule rule;
};
constexpr int kActivityViewType = 3;
constexpr RowsDrop kRowsDrops[] = {
    {4779, RowsRule::NotActivities},   // Calendar view: a new activity
    {4780, RowsRule::NotActivities},   // Activity List view
    {4781, RowsRule::SingleRow},       // Phone Book view: a linked contact
    {4782, RowsRule::SingleRow},       // To-Do List view: a linked to-do
    {4783, RowsRule::SingleRow},       // Reminders view: a linked reminder
    {4789, RowsRule::SingleRow},       // Create a reminder
    {4784, RowsRule::SingleRow},       // Document Manager view: a linked document
};

} // namespace

bool ModuleToolBar::AcceptsCalendarItem(unsigned commandId, CalendarItem item)
{
    const auto* drop = std::ranges::find(kItemDrops, commandId, &ItemDrop::commandId);
    if (drop == std::end(kItemDrops))
        return false;
    switch (drop->rule) {
    case ItemRule::Always: return true;
    case ItemRule::CallBackOnly: return item == CalendarItem::CallBack;
    case ItemRule::ActivityOnly: return item == CalendarItem::Activity;
    }
    return false;
}

ModuleToolBar::RowsAnswer ModuleToolBar::AcceptsRecordRows(unsigned commandId, int sourceViewType, int selectedRows)
{
    const auto* drop = std::ranges::find(kRowsDrops, commandId, &RowsDrop::commandId);
    if (drop == std::end(kRowsDrops))
        return RowsAnswer::AsSuperBar;
    const bool bAccept = drop->rule == RowsRule::NotActivities ? sourceViewType != kActivityViewType
                                                                : selectedRows == 1;
    return bAccept ? RowsAnswer::Accept : RowsAnswer::Refuse;
}
