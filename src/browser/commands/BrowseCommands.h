#pragma once
// The steps of a browse view's record commands that work on its grid (Edit,
// Notes, the tags, the button bar, the two settings notices, printing with
// the default report); the rows of the view's command table
// (BrowseCommandTable) call them. The grid's double click and the bar's tag
// buttons come here too.
#include <cstdint>

class BrowseView;
class QBoxLayout;
class QWidget;
struct CommandUI;

class BrowseCommands {
public:
    static constexpr int kMaxNotes = 32000;

    // A double click on a cell, or on a column's header (TableGrid::kHeaderRow).
    static void OnGridDoubleClick(BrowseView& view, int col, std::int32_t row);
    // The bar's tag buttons, added to the bar's row; their states follow
    // their commands' whenever the program goes idle.
    static void AddTagButtons(BrowseView& view, QWidget* bar, QBoxLayout* row);
    static void UpdateTagButtons(BrowseView& view);

    static void OnEdit(BrowseView& view);
    static void OnNotes(BrowseView& view);
    static void OnTagUntag(BrowseView& view);
    static void OnUntagAll(BrowseView& view);
    static void OnNextTag(BrowseView& view, bool bNext);
    static void OnShowButtonBar(BrowseView& view);
    static void OnPrintWithDefaultReport(BrowseView& view);
    static void OnScrollBarChanged(BrowseView& view);
    static void OnTagColorChanged(BrowseView& view);
    // Whether next/previous tag can move: more than one tag, or one tag off the active row.
    static bool CanGoToTag(BrowseView& view);
};
