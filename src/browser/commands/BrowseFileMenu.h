#pragma once
// The File menu every browse window has (printing, reports, import and
// export, Exit), and the joining of it with a window's own pop-ups into the
// one menu table the window registers. The File menu comes first; the shared
// Edit and View menus follow the window's pop-ups as in every browse window.
#include "browser/view/BrowseView.h"
#include "framework/base/CommandIds.h"
#include "framework/mdi/MenuResource.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

inline constexpr MenuItemDef kBrowseFileMenu[] = {
    {0, 0, "&File"},
    {1, BrowseView::kCmdFilePrint, "&Print..."},
    {1, BrowseView::kCmdFilePrintPreview, "Print Pre&view"},
    {1, BrowseView::kCmdPrintSelection, "Print &Selection..."},
    {1, BrowseView::kCmdPageSetup, "Pa&ge Setup..."},
    {1, kCmdPrintSetup, "Print Se&tup..."},
    {1, 0, ""},
    {1, 0, "&Report"},
    {2, BrowseView::kCmdNewReport, "&New Report..."},
    {2, BrowseView::kCmdModifyReport, "&Modify Report..."},
    {2, BrowseView::kCmdPrintReport, "&Print Report...\tCtrl+P"},
    {2, BrowseView::kCmdPreviewReport, "Pre&view Report..."},
    {2, BrowseView::kCmdPrintDefaultReport, "Print with &Default Report"},
    {1, 0, ""},
    {1, BrowseView::kCmdImport, "&Import..."},
    {1, BrowseView::kCmdImportPrevious, "Import from Previous &Version..."},
    {1, BrowseView::kCmdExport, "E&xport..."},
    {1, 0, ""},
    {1, kCmdExit, "E&xit\tCtrl+Q"},
};

// The browse window's menu: the File menu, then the window's own pop-ups.
// Keep the result in a constexpr at namespace scope: the menu registry holds
// a view of it for the run.
template <std::size_t N>
constexpr std::array<MenuItemDef, std::size(kBrowseFileMenu) + N> BrowseWindowMenu(const MenuItemDef (&own)[N])
{
    std::array<MenuItemDef, std::size(kBrowseFileMenu) + N> menu {};
    auto next = std::copy(std::begin(kBrowseFileMenu), std::end(kBrowseFileMenu), menu.begin());
    std::copy(std::begin(own), std::end(own), next);
    return menu;
}
