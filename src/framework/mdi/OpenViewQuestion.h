#pragma once
// The Open View Options question asked before a second window of a view
// type opens (Seam<OpenViewQuestion>): the default runs the dialog.
#include "util/Seam.h"

class OpenViewQuestion {
public:
    virtual ~OpenViewQuestion() = default;
    // True when the view is to be opened.
    virtual bool AskOpenView() = 0;
};

template <> OpenViewQuestion& Seam<OpenViewQuestion>::Default();
