/*
 * Ties Qt actions to the command route in both directions: a trigger sends the id out, and
 * UpdateState brings the enabled, checked and text state back. UpdateActions applies that to a
 * list of actions, either when a menu opens or before the event loop blocks.
 */
#include "framework/base/CommandAction.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/CommandTarget.h"

#include <QAbstractEventDispatcher>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QWidget>

CommandAction::CommandAction(unsigned commandId, const QString& text, QObject* parent)
    : QAction(text, parent), m_commandId(commandId)
{
    connect(this, &QAction::triggered, this, GuardedSlot([this] { RouteCommand(CommandRecord{m_commandId, 0, nullptr}); }));
}

void CommandAction::UpdateState(QWidget* from)
{
    CommandUI ui{m_commandId};
    RouteUpdateCommand(ui, from);
    // Both are needed: ui.enabled counts only when a target has answered.
    setEnabled(ui.handled && ui.enabled);
    if (isCheckable())
        setChecked(ui.checked);
    // The tool bar's tips read the menu's text, so they follow it too.
    if (ui.handled && ui.text)
        setText(*ui.text);
}

unsigned CommandIdOf(const QAction* action)
{
    auto* command = qobject_cast<const CommandAction*>(action);
    return command ? command->CommandId() : 0;
}

namespace {

void UpdateActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // A command action is updated itself; only a plain one is searched for a submenu.
        if (auto* command = qobject_cast<CommandAction*>(action))
            command->UpdateState();
        else if (QMenu* sub = action->menu())
            UpdateActions(sub->actions());
    }
}

} // namespace

void UpdateCommandsOnShow(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, GuardedSlot([menu] { UpdateActions(menu->actions()); }));
}

void UpdateCommandsOnIdle(QWidget* widget)
{
    // Without a dispatcher no pass is installed. The widget as context ends the connection with
    // it, so the captured pointer stays valid.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(widget->thread());
    if (!dispatcher)
        return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, widget,
                     GuardedSlot([widget] { UpdateActions(widget->actions()); }));
}
