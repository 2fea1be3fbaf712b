#include "browser/view/GridContextMenu.h"

#include "framework/base/CommandTarget.h"
#include "framework/base/WndHelpers.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

struct MenuEntry {
    unsigned id;   // 0: a separator
    const char* text;
};
constexpr MenuEntry kEntries[] = {
    {13904, "&Edit...\tEnter"},
    {13903, "&Add...\tIns"},
    {13905, "&Delete\tDel"},
    {13906, "&Notes..."},
    {0, ""},
    {13899, "&Copy\tCtrl+C"},
    {0, ""},
    {12836, "&Tag/Untag Row\tF7"},
    {12838, "&Untag All"},
    {0, ""},
    {12972, "Set &Hook"},
    {12973, "&Link to Hook"},
    {12974, "Show Lin&ks"},
    {0, ""},
    {12826, "&Insert Column..."},
    {12827, "&Format Column..."},
    {12828, "&Remove Column"},
    {12824, "Sa&ve Layout"},
    {0, ""},
    {13015, "&Print..."},
};

}  // namespace

std::unique_ptr<QMenu> GridContextMenu::Build(QWidget& grid, std::span<const GridMenuItem> extra)
{
    // No parent: the menu must not die with the grid while it runs.
    auto menu = std::make_unique<QMenu>();
    const auto add = [&](unsigned id, const char* text) {
        if (id == 0) {
            menu->addSeparator();
            return;
        }
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setData(id);
        CommandUI ui;
        ui.id = id;
        RouteUpdateCommand(ui, &grid);
        // Only what the grid's owner answers: a grid outside a browse view offers nothing.
        action->setEnabled(ui.handled && ui.enabled);
        // The command may name itself (the Phone Book's Show History).
        if (ui.handled && ui.text)
            action->setText(*ui.text);
    };
    for (const MenuEntry& e : kEntries)
        add(e.id, e.text);
    if (!extra.empty())
        menu->addSeparator();
    for (const GridMenuItem& item : extra)
        add(item.id, item.text);
    return menu;
}

void GridContextMenu::Show(QWidget& grid, const QPoint& globalPos, std::span<const GridMenuItem> extra)
{
    QPointer<QWidget> alive(&grid);
    std::unique_ptr<QMenu> menu = Build(grid, extra);
    const QList<QAction*> actions = menu->actions();
    if (std::none_of(actions.begin(), actions.end(), [](const QAction* a) { return a->isEnabled(); }))
        return;
    QAction* chosen = menu->exec(globalPos);
    // The grid may have gone with its window while the menu ran.
    if (!alive || !chosen)
        return;
    SendCommand(chosen->data().toUInt(), grid.parentWidget());
}
