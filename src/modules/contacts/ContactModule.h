#pragma once
// The Phone Book as the application registers it: its menu (resource 14609)
// and the factories of its document, of its window (a folder browser: the
// folder pane beside the contact view) and of the contact view.
#include "framework/mdi/DocTemplate.h"

struct ContactModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
    DocTemplate::FrameFactory makeFrame;
};

// Registers the Phone Book's menu; answers the factories.
ContactModule RegisterContactModule();

// The contact view over the document's open folder; nullptr when it cannot
// be made.
QWidget* MakeContactView(Document* doc, QWidget* parent);
