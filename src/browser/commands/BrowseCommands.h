#pragma once
// The record commands of a browse view that work on its grid: printing the
// grid, the class library's Print, Print Preview and Page Setup, Copy, Add,
// Edit, Delete, Notes, editing the active cell, the tags, the selection
// commands, the button bar, Refresh, the two settings notices, printing with
// the default report and the import of a table from the previous version;
// each with the rule by which its menu item is enabled. The grid's double
// click and the bar's tag buttons come here too.
#include <cstdint>

class BrowseView;
class QBoxLayout;
class QWidget;
struct CommandUI;

class BrowseCommands {
public:
    static constexpr int kMaxNotes = 32000;

    // True when the command is one of these and was run.
    // Whether the id is one of the commands answered here.
    static bool Handles(unsigned id);
    [[nodiscard]] static bool Run(BrowseView& view, unsigned id);
    // True when the command is one of these; its state is set in ui.
    [[nodiscard]] static bool Update(BrowseView& view, CommandUI& ui);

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
    // Whether next/previous tag can move: more than one tag, or one tag off the active row.
    static bool CanGoToTag(BrowseView& view);
};
