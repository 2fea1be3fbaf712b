#pragma once
// The workspace of the main frame: a right click on the empty workspace
// opens the first pop-up of the frame's default menu (its View menu).
#include "framework/mdi/MdiWorkspace.h"

class MDIClientWnd : public MdiWorkspace {
public:
    explicit MDIClientWnd(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
