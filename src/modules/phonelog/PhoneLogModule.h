#pragma once
// The Phone Log as the application registers it for view type 7: its menu
// and the factories of its document, window and view.
#include "framework/mdi/DocTemplate.h"

struct PhoneLogModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
    DocTemplate::FrameFactory makeFrame;
};

PhoneLogModule RegisterPhoneLogModule();
QWidget* MakePhoneLogView(Document* doc, QWidget* parent);
