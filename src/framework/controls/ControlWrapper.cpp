/*
 * Binds wrapper objects to the widgets of a dialog and carries notifications between them.
 * AttachWidget stores the wrapper in a property of the widget, and Of reads it back, so a bare
 * widget is enough to find its wrapper. RouteControlNotify uses this to offer a notification to
 * the wrapper first and the dialog second; the readability checks use it to question the controls
 * of a dialog.
 */
#include "framework/controls/ControlWrapper.h"

#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "util/ErrorReport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVariant>

namespace {
constexpr const char* kWrapperProperty = "ctrlWrapper";
constexpr unsigned kFileControls = 30;
}

ControlWrapper::~ControlWrapper() { Detach(); }

unsigned ControlWrapper::Id() const { return ControlId(m_widget); }

ControlWrapper* ControlWrapper::Of(const QWidget* control)
{
    if (!control)
        return nullptr;
    return qobject_cast<ControlWrapper*>(control->property(kWrapperProperty).value<QObject*>());
}

QWidget* ControlWrapper::AttachById(QWidget* dialog, unsigned id, const char* className, unsigned errorLine)
{
    QWidget* control = FindControl(dialog, id);
    if (!control) {
        const QString format = QString::fromLatin1(className) + QStringLiteral(" %u is not in dialog.");
        ReportError(MakeErrorCode(kLibFramework, kFileControls, errorLine), qUtf8Printable(format), id);
    }
    AttachWidget(control);
    return control;
}

void ControlWrapper::AttachWidget(QWidget* control)
{
    Detach();
    m_widget = control;
    control->setProperty(kWrapperProperty, QVariant::fromValue<QObject*>(this));
}

void ControlWrapper::Detach()
{
    // Another wrapper may have bound the same widget since; its property must then stay. Clearing
    // our own keeps Of from returning a destroyed wrapper.
    if (m_widget && Of(m_widget) == this) {
        m_widget->removeEventFilter(this);
        m_widget->setProperty(kWrapperProperty, QVariant());
    }
    m_widget = nullptr;
}

namespace {
void FocusAndSelect(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        text->selectAll();
}
} // namespace

void ControlWrapper::RefuseLeaving()
{
    WarnUnreadable();
    // Runs from the event loop, after the focus change in progress, which would otherwise take the
    // focus away again. The control may be destroyed by then, hence the guarded pointer.
    QTimer::singleShot(0, m_widget.data(), [control = m_widget] {
        if (control)
            FocusAndSelect(control);
    });
}

QWidget* FirstUnreadableControl(QWidget* root)
{
    if (!root)
        return nullptr;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        const ControlWrapper* wrapper = ControlWrapper::Of(control);
        // isVisibleTo asks whether the control would show if root did, so controls on hidden pages
        // are passed over even before the dialog itself is visible.
        if (wrapper && wrapper->Widget() == control && !wrapper->IsReadable() && control->isVisibleTo(root))
            return control;
    }
    return nullptr;
}

void RefuseUnreadableControl(QWidget* control)
{
    if (const ControlWrapper* wrapper = ControlWrapper::Of(control))
        wrapper->WarnUnreadable();
    FocusAndSelect(control);
}

bool CheckControlsReadable(QWidget* root)
{
    QWidget* control = FirstUnreadableControl(root);
    if (control)
        RefuseUnreadableControl(control);
    return !control;
}

void NotifyParent(unsigned code, QWidget* control)
{
    if (!control)
        return;
    if (CommandTarget* target = CommandTarget::OwnerOf(control))
        target->OnCommand(CommandRecord{ControlId(control), code, control});
}

void RouteControlNotify(QWidget* control, unsigned code)
{
    // A wrapper that returns true ends the matter here, though it may have sent the dialog a
    // different code itself.
    if (ControlWrapper* wrapper = ControlWrapper::Of(control); wrapper && wrapper->OnChildNotify(code))
        return;
    NotifyParent(code, control);
}
