#pragma once
// The states of the browse view's link commands: Set Hook (12972) and Link
// to Hook (12973). Both need link creation on ([Browser] CreateLinks); Set
// Hook takes one record (or clears a set hook, whatever is selected) and is
// checked while a hook is set; Link to Hook needs a hook.
class BrowseView;
struct CommandUI;

void UpdateSetHookCommand(BrowseView& view, CommandUI& ui);
void UpdateLinkToHookCommand(CommandUI& ui);
