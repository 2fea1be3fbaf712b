#pragma once
// The browse view's Import command: the Import dialog, then on OK the Map
// Import Fields dialog, whose Import button fills the view's table.
class BrowseView;

void RunImportCommand(BrowseView& view);
