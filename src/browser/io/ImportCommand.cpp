#include "browser/io/ImportCommand.h"

#include "browser/view/BrowseView.h"
#include "browser/io/ImportDlg.h"
#include "browser/io/MapImportDlg.h"

void RunImportCommand(BrowseView& view)
{
    ImportDlg choose(&view, view.GetDocument());
    if (!choose.Execute())
        return;
    MapImportDlg map(&view, view.GetDocument(), choose.GetChoice());
    (void)map.Execute();  // the import tells the views of its records
}
