#pragma once
// The Activity List as the application registers it (view type 4): its menu
// (resource 14613) and the factories of its document (the calendar's
// AgendaDoc), of its window (a folder browser: the calendar pane beside the
// list) and of its view.
#include "framework/mdi/DocTemplate.h"

struct ActivityListModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
    DocTemplate::FrameFactory makeFrame;
};

// Registers the menu; answers the factories.
ActivityListModule RegisterActivityListModule();

// The Activity List over the document's open calendar; nullptr when it cannot be made.
QWidget* MakeAgendaView(Document* doc, QWidget* parent);
