#include "framework/controls/ControlWrapper.h"

#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "util/ErrorReport.h"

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
    if (m_widget && Of(m_widget) == this) {
        m_widget->removeEventFilter(this);
        m_widget->setProperty(kWrapperProperty, QVariant());
    }
    m_widget = nullptr;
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
    if (ControlWrapper* wrapper = ControlWrapper::Of(control); wrapper && wrapper->OnChildNotify(code))
        return;
    NotifyParent(code, control);
}
