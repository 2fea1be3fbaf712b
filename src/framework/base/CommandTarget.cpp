#include "framework/base/CommandTarget.h"

#include "framework/base/DocumentWindowHost.h"
#include "framework/base/WinApp.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {

class NoAppCommands final : public AppCommandTarget {
public:
    bool OnCommand(const CommandRecord&) override { return false; }
};

// Where a command without an origin starts. QApplication::focusWidget() is
// none while nothing in the program has the focus (and may still name a
// control of a dialog that has closed), so the route would never reach the
// frame: the active window's focus, else the main window's active document
// window, else the main window.
QWidget* DefaultOrigin()
{
    QWidget* main = WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) {
        if (QWidget* focus = active->focusWidget(); focus && focus->isVisible() && !IsMenuOrBar(focus))
            return focus;
        if (active != main)
            return active;
    }
    if (!main)
        return nullptr;
    if (QWidget* document = ActiveDocumentOrigin(main))
        return document;
    return main;
}

template <class Visit>
bool WalkRoute(QWidget* from, Visit visit)
{
    // A handler may run a modal loop in which the origin or its parents go.
    QPointer<QWidget> widget = from ? from : DefaultOrigin();
    while (widget) {
        for (CommandTarget* target = dynamic_cast<CommandTarget*>(widget.data()); target;
             target = target->NextCommandTarget()) {
            if (visit(target))
                return true;
            if (!widget)
                return false;
        }
        widget = widget->parentWidget();
    }
    return visit(&Seam<AppCommandTarget>::Get());
}

} // namespace

bool IsMenuOrBar(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget) ||
            widget->property(kCommandBarProperty).toBool())
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

QWidget* ActiveDocumentOrigin(QWidget* frame)
{
    auto* area = frame ? dynamic_cast<DocumentWindowHost*>(frame->findChild<QWidget*>(DocumentWindowHost::kObjectName))
                       : nullptr;
    QWidget* sub = area ? area->ActiveDocumentWindow() : nullptr;
    if (!sub)
        return nullptr;
    // The window's focus stays with it while a menu or a bar has the keyboard.
    if (QWidget* focus = sub->focusWidget(); focus && focus != sub && focus->isVisible() && !IsMenuOrBar(focus))
        return focus;
    QWidget* view = area->ActiveDocumentWidget();
    return view ? view : sub;
}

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

std::vector<unsigned> CommandIdsOnRoute(QWidget* from)
{
    std::vector<unsigned> ids;
    (void)WalkRoute(from, [&](CommandTarget* target) {
        target->AddCommandIds(ids);
        return false;
    });
    return ids;
}
