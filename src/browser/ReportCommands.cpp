/*
 * Accepts a report command at any time and does nothing for it.
 */
#include "browser/ReportCommands.h"

void RunReportCommand(BrowseView&, unsigned) {}
bool CanStartReportCommand() { return true; }
