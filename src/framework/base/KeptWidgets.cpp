/*
 * Works on Qt's show-state attributes directly, to mark widgets as hidden without a hide and to
 * tell a user's hide from a window's.
 */
#include "framework/base/KeptWidgets.h"

#include <QAccessible>

void MarkLeavingUnshown(QWidget& widget, const std::vector<QWidget*>& inside)
{
    if (QAccessible::isActive() || !widget.testAttribute(Qt::WA_WState_Created) ||
        widget.testAttribute(Qt::WA_WState_Hidden))
        return;
    for (QWidget* child : inside)
        if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_Hidden))
            child->setAttribute(Qt::WA_WState_Visible, false);
    // With the explicit flag cleared, the next parent's show brings the widget up again, and
    // IsHiddenByUser does not mistake this state for the user's hide.
    widget.setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    widget.setAttribute(Qt::WA_WState_Hidden, true);
}

bool IsHiddenByUser(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_WState_ExplicitShowHide) && widget.isHidden();
}
