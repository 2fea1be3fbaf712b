/*
 * Opens the find and update dialogs over the view's grid and keeps the last successful search in
 * the view's INI section. RunFind and RunFindByKey store field and text through Remember, and
 * RunFindNext reads them back, so the search is shared by views with the same section.
 */
#include "browser/find/BrowseFindCommands.h"

#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/find/FindFieldDlg.h"
#include "browser/find/FindKeyDlg.h"
#include "browser/find/GlobalUpdateDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "framework/mdi/DocTemplate.h"

namespace {

// Called only after Execute succeeds, so a cancelled dialog leaves the previous search in place
// for Find Next.
void Remember(BrowseView& view, const FindDlg& dialog)
{
    const QString section = ViewSection(view);
    SetFindFieldId(section, dialog.GetFoundField());
    SetFindSearchValue(section, dialog.GetSearchText());
}

}  // namespace

QString ViewSection(BrowseView& view)
{
    // A table outside the application's templates keeps its keys under its own name.
    const QString section = view.GetDocument().GetIniSection();
    return section.isEmpty() ? view.GetVolume().GetDefaultName() : section;
}

void RunFind(BrowseView& view)
{
    FindFieldDlg dialog(&view, view.Grid(), false, true);
    if (dialog.Execute())
        Remember(view, dialog);
}

void RunFindByKey(BrowseView& view)
{
    // The sort field is read when the command runs, so the search follows the sort order of that
    // moment.
    FindKeyDlg dialog(&view, view.Grid(), view.GetVolume().GetSortField(), true);
    if (dialog.Execute())
        Remember(view, dialog);
}

bool CanFindNext(BrowseView& view)
{
    const QString section = ViewSection(view);
    // Field id 0 means that no search is stored; an empty text does not count as one either.
    return GetFindFieldId(section) != 0 && !GetFindSearchValue(section).isEmpty();
}

void RunFindNext(BrowseView& view)
{
    // With nothing to repeat, Find Next opens the Find dialog instead, and that search is then the
    // whole command.
    if (!CanFindNext(view)) {
        RunFind(view);
        return;
    }
    const QString section = ViewSection(view);
    (void)view.Grid().FindText(static_cast<std::uint16_t>(GetFindFieldId(section)), GetFindSearchValue(section), true);
}

void RunGlobalUpdate(BrowseView& view)
{
    GlobalUpdateDlg dialog(&view, view.Grid());
    if (dialog.Execute())
        view.UpdatePanes();
}
