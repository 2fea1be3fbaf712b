/*
 * Ties a dialog's label to a second control, so that one call enables, disables, shows or hides
 * both; Attach has to come first.
 */
#include "framework/controls/ControlLabel.h"

#include "framework/base/ControlId.h"
#include "util/ErrorReport.h"

namespace {
constexpr unsigned kFileSmallControls = 35;
}

void ControlLabel::Attach(QWidget* dialog, unsigned id, QWidget* control)
{
    m_control = control;
    QWidget* label = FindControl(dialog, id);
    if (!label)
        ReportError(MakeErrorCode(kLibFramework, kFileSmallControls, 40), "bSuccess");
    AttachWidget(label);
}

void ControlLabel::Enable(bool bEnable)
{
    // The pointer becomes null by itself when the control is destroyed, so this also catches a
    // call that comes too late.
    if (!m_control)
        ReportError(MakeErrorCode(kLibFramework, kFileSmallControls, 50), "poControl");
    Widget()->setEnabled(bEnable);
    m_control->setEnabled(bEnable);
}

void ControlLabel::Show(bool bShow)
{
    if (!m_control)
        ReportError(MakeErrorCode(kLibFramework, kFileSmallControls, 60), "poControl");
    Widget()->setVisible(bShow);
    m_control->setVisible(bShow);
}
