#include "framework/base/CommandTarget.h"

#include <QApplication>
#include <QWidget>

namespace {

class NoAppCommands final : public AppCommandTarget {
public:
    bool OnCommand(const CommandRecord&) override { return false; }
};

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
    return visit(&Seam<AppCommandTarget>::Get());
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

template <>
AppCommandTarget& Seam<AppCommandTarget>::Default()
{
    static NoAppCommands none;
    return none;
}

bool RouteCommand(const CommandRecord& command, QWidget* from)
{
    return WalkRoute(from, [&](CommandTarget* target) { return target->OnCommand(command); });
}

bool RouteUpdateCommand(CommandUI& ui, QWidget* from)
{
    return WalkRoute(from, [&](CommandTarget* target) { return target->OnUpdateCommand(ui) || ui.handled; });
}
