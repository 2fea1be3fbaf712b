#pragma once
// The browse view's tools as the program has them: the tag buttons and the
// row commands (BrowseCommands), find and filters, import and export, and the
// reports. Every browse view of the program is made with these.
#include "browser/view/BrowseViewTools.h"

class BrowserTools final : public BrowseViewTools {
public:
    // The one set of tools; it holds nothing of its own.
    static BrowserTools& Instance();

    void AddTagButtons(BrowseView& view, QWidget* bar, QBoxLayout* row) override;
    void RestoreFilter(BrowseView& view) override;
    QString FilteredRowsText(BrowseView& view, const QString& rowsText) override;
    void OnGridDoubleClick(BrowseView& view, int col, std::int32_t row) override;
    void Export(BrowseView& view) override;
    // BrowseCommandTable's rows.
    std::span<const CommandRow<BrowseView>> Commands() override;
};
