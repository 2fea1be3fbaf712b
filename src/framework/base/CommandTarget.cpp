#include "framework/base/CommandTarget.h"

#include <QApplication>
#include <QWidget>

namespace {

CommandTarget* gAppTarget = nullptr;

template <class Visit>
bool WalkRoute(QWidget* from, Visit visit)
{
    QWidget* widget = from ? from : QApplication::focusWidget();
    for (; widget; widget = widget->parentWidget()) {
        for (CommandTarget* target = dynamic_cast<CommandTarget*>(widget); target;
             target = target->NextCommandTarget()) {
            if (visit(target))
                return true;
        }
    }
    return gAppTarget && visit(gAppTarget);
}

} // namespace

CommandTarget* CommandTarget::OwnerOf(const QWidget* control)
{
    for (QWidget* widget = control ? control->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (auto* target = dynamic_cast<CommandTarget*>(widget))
            return target;
    }
    return nullptr;
}

void SetAppCommandTarget(CommandTarget* target) { gAppTarget = target; }
CommandTarget* GetAppCommandTarget() { return gAppTarget; }

bool RouteCommand(const CommandRecord& command, QWidget* from)
{
    return WalkRoute(from, [&](CommandTarget* target) { return target->OnCommand(command); });
}

bool RouteUpdateCommand(CommandUI& ui, QWidget* from)
{
    return WalkRoute(from, [&](CommandTarget* target) { return target->OnUpdateCommand(ui) || ui.handled; });
}
