#pragma once
// The tools of the rooms above the view that a browse view hands its work to:
// the tag buttons of its bar, the stored filter, export and the view's command
// table (every record command, find, filters, import, reports). The view is
// made with them (BrowserTools, the command room's, in the program), so the
// view itself names none of those rooms.
#include "framework/base/CommandTable.h"

#include <QString>

#include <cstdint>
#include <span>

class BrowseView;
class QBoxLayout;
class QWidget;

class BrowseViewTools {
public:
    virtual ~BrowseViewTools() = default;

    // The buttons at the start of the view's bar.
    virtual void AddTagButtons(BrowseView& view, QWidget* bar, QBoxLayout* row) = 0;
    // The filter the view had when it was last closed, applied again.
    virtual void RestoreFilter(BrowseView& view) = 0;
    // The rows text with the filter's mark when a filter restricts the rows.
    virtual QString FilteredRowsText(BrowseView& view, const QString& rowsText) = 0;
    // A double click on a cell, or on a column's header (TableGrid::kHeaderRow).
    virtual void OnGridDoubleClick(BrowseView& view, int col, std::int32_t row) = 0;
    // The Export dialog over the view's grid, and on OK the rows to its file.
    virtual void Export(BrowseView& view) = 0;
    // The view's command table.
    virtual std::span<const CommandRow<BrowseView>> Commands() = 0;
};
