#pragma once
// The Word Processor as the application registers it for view type 6: its
// menu (resource 14615), its document, frame and view.
#include "framework/mdi/DocTemplate.h"

#include <span>

struct MenuItemDef;

struct WordProcModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
    DocTemplate::FrameFactory makeFrame;
};

// Registers the Word Processor's menu; answers the factories.
WordProcModule RegisterWordProcModule();
// The menu, as the reachability of its commands is checked against it.
std::span<const MenuItemDef> WordProcMenu();
