#include "browser/ImportCommand.h"

#include "browser/BrowseView.h"
#include "browser/ImportDlg.h"
#include "browser/MapImportDlg.h"

void RunImportCommand(BrowseView& view)
{
    ImportDlg choose(nullptr, view.GetDocument());
    if (!choose.Execute())
        return;
    MapImportDlg map(nullptr, view.GetDocument(), choose.GetChoice());
    (void)map.Execute();  // the import tells the views of its records
}
