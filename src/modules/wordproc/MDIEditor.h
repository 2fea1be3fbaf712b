#pragma once
// The Word Processor's window frame: an MDI child whose view is an EditorView.
#include "framework/mdi/MDIChild.h"

class MDIEditor : public MDIChild {
    Q_OBJECT
};
