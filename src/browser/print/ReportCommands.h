#pragma once
// The browse view's report commands: New, Modify, Print and Preview.
class BrowseView;

void RunReportCommand(BrowseView& view, unsigned id);
// Whether a report may start now (no designer open, no report running).
bool CanStartReportCommand();
