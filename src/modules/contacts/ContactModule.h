#pragma once
// The Phone Book as the application registers it: its menu (resource 14609)
// and the factories of its document and of its window's client, the folder
// pane beside the contact view.
#include "framework/mdi/DocTemplate.h"

struct ContactModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
};

// Registers the Phone Book's menu; answers the factories.
ContactModule RegisterContactModule();

// The client of a Phone Book window over the document: the folder pane and
// the contact view on the module's last folder; nullptr when no folder opens.
QWidget* MakeContactClient(Document* doc, QWidget* parent);
