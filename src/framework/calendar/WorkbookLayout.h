#pragma once
// The arithmetic of the tab strip, apart from any window so that tests can
// hold it against the drawing rules: the tabs hang from the strip's top edge,
// each a trapezoid w + 2s wide at the top and w wide at the bottom, the
// neighbours overlapping by the slant s; the two square scroll buttons fill
// the first 2h pixels, and the tab area begins one pixel right of them.
//
// Widths are the tabs' text widths in display order; every position is a
// client x coordinate.
#include <span>

struct WorkbookLayout {
    int barHeight = 16;   // h: the strip's height and each scroll button's side
    int slant = 7;        // s: the horizontal run of a tab's slanted side
    int clientWidth = 0;
    int firstVisible = 0;

    enum Button { kNoButton = -1, kPrevious = 1, kNext = 2 };

    int ButtonAreaWidth() const { return 2 * barHeight; }
    int TabAreaLeft() const { return ButtonAreaWidth() + 1; }

    // The left corner of tab i (tabs before the first visible one lie left of
    // the tab area).
    int TabLeft(std::span<const int> widths, int index) const;
    // The tab owning x: tab i owns the positions right of its left corner up
    // to its left corner + w + s; x at or left of the tab area's left edge
    // answers the tab before the first visible one. Past the last tab: -1 when
    // bFailPastEnd, else the last tab.
    int TabFromX(std::span<const int> widths, int x, bool bFailPastEnd) const;
    // The last tab drawn whole inside the client width.
    int LastFullyVisible(std::span<const int> widths) const;
    // The largest first visible index that still shows something useful: from
    // the last tab leftwards while the tabs fit into the tab area.
    int MaxUsefulFirst(std::span<const int> widths) const;
    // Whether the button's direction can scroll (its arrow is black).
    bool CanScroll(std::span<const int> widths, Button kind) const;
    // The button under a point: none outside the button area, for a direction
    // that cannot scroll, or for a kind other than the expected one (kNoButton
    // for any kind).
    Button ButtonAt(std::span<const int> widths, int x, int y, Button expected) const;
    // The first visible index after one step in the button's direction, kept
    // between 0 and MaxUsefulFirst.
    int ScrolledFirst(std::span<const int> widths, Button kind) const;
    // The tab a left click at x selects: none (-1) in the button area or past
    // the last tab; the slant-wide band right of the buttons selects the tab
    // before the first visible one.
    int TabToSelect(std::span<const int> widths, int x) const;
    // The first visible index that brings the tab into view: a tab before the
    // first visible becomes first; otherwise the strip moves right a tab at a
    // time until the last fully visible tab reaches it.
    int FirstToShow(std::span<const int> widths, int index) const;
};
