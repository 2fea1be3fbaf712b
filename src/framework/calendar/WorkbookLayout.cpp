/*
 * Computes where tabs and scroll buttons lie and which of them a point hits, from the widths
 * passed in and the four numbers in the struct. Neighbouring left corners are one width plus one
 * slant apart, and the other methods build on that step. Nothing here changes the layout;
 * scrolling methods return a new first index for the caller to store.
 */
#include "framework/calendar/WorkbookLayout.h"

#include <algorithm>

int WorkbookLayout::TabLeft(std::span<const int> widths, int index) const
{
    int x = TabAreaLeft();
    for (int k = firstVisible; k < index; ++k)
        x += widths[static_cast<size_t>(k)] + slant;
    // Walks left for a tab scrolled out: with widths 40 and 50, slant 7, the area at 33 and tab 1
    // first, tab 0 starts at 33 - 47 = -14.
    for (int k = index; k < firstVisible; ++k)
        x -= widths[static_cast<size_t>(k)] + slant;
    return x;
}

int WorkbookLayout::TabFromX(std::span<const int> widths, int x, bool bFailPastEnd) const
{
    const int count = static_cast<int>(widths.size());
    int position = TabAreaLeft();
    int i = firstVisible;
    while (i < count && position < x) {
        position += widths[static_cast<size_t>(i)] + slant;
        ++i;
    }
    if (bFailPastEnd && position < x && i >= count)
        return -1;
    // The loop stops one past the owner. With tab 0 first at 33 and 40 wide, x = 80 gives 0 and x
    // = 81 gives 1.
    return i - 1;
}

int WorkbookLayout::LastFullyVisible(std::span<const int> widths) const
{
    const int count = static_cast<int>(widths.size());
    if (count == 0)
        return -1;
    // This is the first tab's top right corner, so firstVisible must be a valid index.
    int position = TabAreaLeft() + 2 * slant + widths[static_cast<size_t>(firstVisible)];
    int i = firstVisible + 1;
    while (i < count && position < clientWidth) {
        position += widths[static_cast<size_t>(i)] + slant;
        ++i;
    }
    if (clientWidth >= position)
        return count - 1;
    // Tab i - 1 is the one that overshot, so i - 2 is the last whole one; a first tab too wide for
    // the strip still counts.
    return std::max(firstVisible, i - 2);
}

int WorkbookLayout::MaxUsefulFirst(std::span<const int> widths) const
{
    const int count = static_cast<int>(widths.size());
    if (count == 0)
        return 0;
    const int area = clientWidth - TabAreaLeft();
    int index = count - 1;
    int used = widths[static_cast<size_t>(index)] + 2 * slant;
    while (index > 0 && used + widths[static_cast<size_t>(index - 1)] + slant <= area) {
        --index;
        used += widths[static_cast<size_t>(index)] + slant;
    }
    return index;
}

bool WorkbookLayout::CanScroll(std::span<const int> widths, Button kind) const
{
    const int count = static_cast<int>(widths.size());
    if (count == 0)
        return false;
    if (kind == kPrevious)
        return firstVisible > 0;
    return LastFullyVisible(widths) < count - 1;
}

WorkbookLayout::Button WorkbookLayout::ButtonAt(std::span<const int> widths, int x, int y, Button expected) const
{
    if (y < 0 || y > barHeight || x < 0 || x >= ButtonAreaWidth())
        return kNoButton;
    // With a height of 16, x from 0 to 15 gives kPrevious and 16 to 31 gives kNext.
    const auto kind = static_cast<Button>(x / barHeight + 1);
    if (!CanScroll(widths, kind) || (expected != kNoButton && kind != expected))
        return kNoButton;
    return kind;
}

int WorkbookLayout::ScrolledFirst(std::span<const int> widths, Button kind) const
{
    const int target = firstVisible + (kind == kPrevious ? -1 : 1);
    return std::clamp(target, 0, MaxUsefulFirst(widths));
}

int WorkbookLayout::TabToSelect(std::span<const int> widths, int x) const
{
    if (widths.empty() || x < ButtonAreaWidth())
        return -1;
    if (x - ButtonAreaWidth() < slant)
        return std::max(0, firstVisible - 1);
    return TabFromX(widths, x, true);
}

int WorkbookLayout::FirstToShow(std::span<const int> widths, int index) const
{
    if (index < firstVisible)
        return index;
    // Scrolling is tried on a copy; the bound at the last tab ends the loop even if the tab never
    // fits.
    WorkbookLayout moved = *this;
    const int count = static_cast<int>(widths.size());
    while (moved.firstVisible < count - 1 && moved.LastFullyVisible(widths) < index)
        ++moved.firstVisible;
    return moved.firstVisible;
}
