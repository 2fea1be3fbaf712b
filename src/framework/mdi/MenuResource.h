#pragma once
// Menus as tables, like the program's menu resources: each row is a pop-up
// (id 0 and a text), a command (id and text) or a separator (id 0, no text),
// with its nesting level (0 = top level). Modules register their menus at
// start-up; the framework's own menus are built in.
#include <cstdint>
#include <span>
#include <vector>

class QMenu;
class QString;
class QWidget;

struct MenuItemDef {
    std::uint8_t level;
    unsigned id;
    const char* text;
};

enum MenuResourceId : unsigned {
    kMenuMainFrame = 4608,
    kMenuEdit = 13010,
    kMenuView = 13011,
    kMenuOptions = 14054,
    kMenuWindow = 14055,
    kMenuToolbar = 14092,
    kMenuTools = 14099,
};

void RegisterMenuResource(unsigned id, std::span<const MenuItemDef> items);
// A text that replaces a command's text in every menu built from now on
// (the Edit command of the private INI file carries the file's name).
void SetMenuItemText(unsigned commandId, const QString& text);
bool HasMenuResource(unsigned id);
// The menu's top-level pop-ups, children of the parent; empty when there is
// no such menu. Commands become CommandActions.
std::vector<QMenu*> LoadMenuResource(unsigned id, QWidget* parent);
// A menu that is one pop-up (the shared Edit, View ... menus); nullptr when missing.
QMenu* LoadPopupMenuResource(unsigned id, QWidget* parent);

// Every command of the menu and its sub-menus enabled and unchecked, as in
// a menu just loaded (a menu's own show asks the commands' states again).
void ResetMenuCommands(QMenu* menu);

// The top-level position of the pop-up that holds the command (searched
// recursively), -1 when none.
int FindMenuItemPos(unsigned commandId, const std::vector<QMenu*>& menu);
bool MenuHoldsCommand(const QMenu* menu, unsigned commandId);
