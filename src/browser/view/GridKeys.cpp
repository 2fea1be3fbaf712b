#include "browser/view/GridKeys.h"

#include "framework/base/WndHelpers.h"
#include "framework/mdi/MdiSubWindow.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

struct KeyCommand {
    int key;
    Qt::KeyboardModifiers modifiers;
    unsigned command;
};
constexpr KeyCommand kKeys[] = {
    {Qt::Key_C, Qt::ControlModifier, 13899},   // Copy
    {Qt::Key_F7, Qt::NoModifier, 12836},       // Tag/Untag Row
    {Qt::Key_F8, Qt::NoModifier, 12841},       // Goto Previous Tag
    {Qt::Key_F9, Qt::NoModifier, 12840},       // Goto Next Tag
    {Qt::Key_Space, Qt::ShiftModifier, 12833},   // Select Row
    {Qt::Key_Space, Qt::ControlModifier, 12834}, // Select Column
    // The main accelerator table's keys of the view's commands.
    {Qt::Key_T, Qt::ControlModifier, 12992},   // Search a record using the current sort
    {Qt::Key_N, Qt::ControlModifier, 13906},   // Notes
    {Qt::Key_D, Qt::ControlModifier, 13905},   // Delete
    {Qt::Key_P, Qt::ControlModifier, 12923},   // Print Report
    {Qt::Key_F5, Qt::NoModifier, 13908},       // Refresh Window
};

constexpr Qt::KeyboardModifiers kChordModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

std::vector<unsigned> GridKeys::CommandIds()
{
    std::vector<unsigned> ids;
    for (const KeyCommand& k : kKeys)
        ids.push_back(k.command);
    return ids;
}

bool GridKeys::IsGridKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & kChordModifiers;
    for (const KeyCommand& k : kKeys)
        if (event.key() == k.key && mods == k.modifiers)
            return true;
    return false;
}

bool GridKeys::Handle(QWidget& grid, QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & kChordModifiers;
    if (event.key() == Qt::Key_Tab && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        return FocusNextPane(grid, !(mods & Qt::ShiftModifier));
    if (event.key() == Qt::Key_Backtab)
        return FocusNextPane(grid, false);
    for (const KeyCommand& k : kKeys) {
        if (event.key() == k.key && mods == k.modifiers) {
            SendCommand(k.command, grid.parentWidget());
            return true;
        }
    }
    return false;
}

bool GridKeys::FocusNextPane(QWidget& grid, bool bNext)
{
    QWidget* view = grid.parentWidget() ? grid.parentWidget() : &grid;
    // The panes of one window: an MDI child's own, never those of the frame or its other children.
    QWidget* window = grid.window();
    for (QWidget* w = view; w; w = w->parentWidget()) {
        if (qobject_cast<MdiSubWindow*>(w)) {
            window = w;
            break;
        }
    }
    for (QWidget* w = bNext ? grid.nextInFocusChain() : grid.previousInFocusChain(); w && w != &grid;
         w = bNext ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!window->isAncestorOf(w) || w == view || view->isAncestorOf(w))
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        w->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // A window of one pane: Tab stays on the grid.
    return true;
}
