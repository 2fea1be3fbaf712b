#pragma once
// A menu or tool-bar action that carries its command id: triggering it
// routes the command from the focus (or, with none, the main window); its enabled and checked states
// come from the same route, asked when its menu is about to show and when
// the program is idle.
#include <QAction>

class QMenu;

class CommandAction : public QAction {
    Q_OBJECT
public:
    CommandAction(unsigned commandId, const QString& text, QObject* parent);

    unsigned CommandId() const { return m_commandId; }
    // Asks the route for the state; a command nobody answers for is disabled.
    // A text the state sets becomes the action's.
    void UpdateState(QWidget* from = nullptr);

private:
    unsigned m_commandId;
};

// The command id of an action, 0 for actions that carry none.
unsigned CommandIdOf(const QAction* action);
// Runs the enable-and-check pass over every command action of the menu each
// time it is about to show.
void UpdateCommandsOnShow(QMenu* menu);
// Runs the pass over the actions of the widget (and its menus) whenever the
// event loop goes idle, for as long as the widget lives.
void UpdateCommandsOnIdle(QWidget* widget);
