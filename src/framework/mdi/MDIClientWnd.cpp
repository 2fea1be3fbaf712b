/*
 * Turns a right click that reaches the workspace itself into a pop-up of the main frame's default
 * menu at the pointer; other buttons keep the base class's handling, which a right click skips.
 */
#include "framework/mdi/MDIClientWnd.h"

#include "framework/mdi/MDIFrame.h"
#include "util/ErrorReport.h"

#include <QMenu>
#include <QMouseEvent>

MDIClientWnd::MDIClientWnd(QWidget* parent) : MdiWorkspace(parent)
{
    setObjectName(QString::fromLatin1(kObjectName));
}

void MDIClientWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        MdiWorkspace::mousePressEvent(event);
        return;
    }
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame || frame->GetDefaultMenu().empty())
        ReportError(MakeErrorCode(kLibFramework, 18, 983), "poDefMenu");
    frame->GetDefaultMenu().front()->popup(event->globalPosition().toPoint());
}
