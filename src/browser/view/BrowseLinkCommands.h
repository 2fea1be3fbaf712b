#pragma once
// The enable rules of the browse view's link commands: Set Hook (12972) and
// Link to Hook (12973). Both need link creation on ([Browser] CreateLinks);
// Set Hook takes one record (or clears a set hook, whatever is selected) and
// is checked while a hook is set; Link to Hook needs a hook.
class BrowseView;

bool CanSetHook(BrowseView& view);
bool IsHookSet(BrowseView& view);
bool CanLinkToHook(BrowseView& view);
// Shows the current hook in the main frame's date bar, or the date again without one.
void UpdateHookStatus();
