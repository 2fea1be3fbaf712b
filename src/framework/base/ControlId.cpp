/*
 * Keeps a control's id in two places: a dynamic property, which ControlId reads back, and an
 * object name, which FindControl searches for. SetControlId sets both, so a control given only one
 * of them is missed by the other lookup.
 */
#include "framework/base/ControlId.h"

#include <QDialog>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kIdProperty = "ctrlId";
}

void SetControlId(QWidget* control, unsigned id)
{
    control->setProperty(kIdProperty, id);
    // Labels share kStaticId, so they get no name from it that FindControl could match.
    if (id != kStaticId)
        control->setObjectName(ControlObjectName(id));
}

unsigned ControlId(const QWidget* control)
{
    return control ? control->property(kIdProperty).toUInt() : 0;
}

QString ControlObjectName(unsigned id) { return QStringLiteral("ctrl_%1").arg(id); }

QWidget* FindControl(const QWidget* dialog, unsigned id)
{
    if (!dialog)
        return nullptr;
    const QString name = ControlObjectName(id);
    QList<const QObject*> pending{dialog};
    // Breadth first, so that a dialog's own control wins over a deeper one.
    while (!pending.isEmpty()) {
        const QObject* parent = pending.takeFirst();
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget)
                continue;
            if (widget->objectName() == name)
                return widget;
            // A nested dialog can itself be the match, but its children are not queued.
            if (!qobject_cast<QDialog*>(widget))
                pending.append(widget);
        }
    }
    return nullptr;
}
