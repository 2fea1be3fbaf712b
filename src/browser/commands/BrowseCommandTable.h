#pragma once
// The command table of every browse view: each menu command, key and bar
// button a browse window of any record module answers, with the rule by which
// its item is enabled. A module's view asks its own table first (see
// ContactView), so a row of its own replaces the base's row of that id.
#include "framework/base/CommandTable.h"

#include <span>

class BrowseView;

std::span<const CommandRow<BrowseView>> BrowseViewCommands();
