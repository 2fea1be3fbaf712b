/*
 * Turns static tables of menu rows into QMenu trees. A registry maps a menu id to its rows; it
 * starts with the built-in tables and takes more through RegisterMenuResource. LoadMenuResource
 * walks one table from top to bottom and builds new pop-ups on every call, so a registration or a
 * text override has to come before the load it is meant for. The search and reset functions work
 * on menus already built and go down into the sub-menus by recursion.
 */
#include "framework/mdi/MenuResource.h"

#include "framework/base/CommandIds.h"
#include "framework/base/CommandAction.h"
#include "framework/base/StatusText.h"

#include <QMenu>

#include <map>

namespace {

// A row belongs to the nearest pop-up row above it that is one level lower, so the order of the
// rows is the structure of the menu. The four level 0 rows here give four top-level pop-ups; a
// command moved past one of them changes menus.
constexpr MenuItemDef kMainFrameMenu[] = {
    {0, 0, "&View"},
    {1, 4781, "&Phone Book"}, {1, 4779, "&Calendar"}, {1, 4780, "&Activity List"},
    {1, 4782, "&To-Do List"}, {1, 4783, "&Reminders"}, {1, 4784, "&Document Manager"},
    {1, 4785, "&Word Processor"}, {1, 4786, "Phone &Log"},
    {1, 0, ""},
    {1, 59392, "&Toolbar"}, {1, 59402, "To&day Bar"}, {1, 59393, "&Status Bar"},
    {1, 0, ""},
    {1, 13888, "Print Se&tup..."},
    {1, 0, ""},
    {1, 13896, "E&xit\tCtrl+Q"},
    {0, 0, "&Tools"},
    {1, 13907, "&Pop-Up Calendar\tShift+F9"}, {1, 13892, "&Calculator"},
    {1, 13891, "&Run...\tCtrl+R"}, {1, 14087, "&Edit TESSARY.INI"},
    {0, 0, "&Options"},
    {1, 10372, "Manage User &Lists..."}, {1, 14148, "P&assword..."}, {1, 10369, "&Preferences..."},
    {1, 14093, "Customi&ze Toolbar..."}, {1, 0, ""},
    {1, 4803, "&Calendar Setup..."}, {1, 4807, "D&ial Setup..."}, {1, 4805, "&Document Manager Setup..."},
    {1, 5115, "&Mail Merge Setup..."}, {1, 4806, "Pho&ne Log Setup..."}, {1, 4804, "&Reminders Setup..."},
    {1, 4808, "&To-Do List Setup..."}, {1, 4809, "&Word Processor Setup..."},
    {0, 0, "&Help"},
    {1, 13911, "&Index\tF1"}, {1, 13912, "&Keyboard"}, {1, 13915, "Search &For..."},
    {1, 13914, "Using &Help"}, {1, 13916, "&Tutorial"}, {1, 0, ""}, {1, 13918, "A&bout..."},
};

// The record browsers' Edit menu: Copy is the grid's rows (13899).
constexpr MenuItemDef kEditMenu[] = {
    {0, 0, "&Edit"},
    {1, 13899, "&Copy\tCtrl+C"}, {1, 4816, "Copy C&ontact"}, {1, 0, ""},
    {1, 13901, "&Find...\tCtrl+F"}, {1, 13902, "Find &Next\tF3"}, {1, 12992, "Find by &Sort...\tCtrl+T"},
    {1, 0, ""},
    {1, 0, "S&elect"},
    {2, 12833, "&Row\tShift+Space"}, {2, 12834, "&Column\tCtrl+Space"}, {2, 12835, "&All\tCtrl+A"},
    {1, 0, "T&ag"},
    {2, 12836, "&Tag/Untag Row\tF7"}, {2, 12838, "&Untag All"},
    {2, 12840, "Goto &Next Tag\tF9"}, {2, 12841, "Goto &Previous Tag\tF8"},
    {1, 0, ""},
    {1, 12972, "Set &Hook"}, {1, 12973, "&Link to Hook"}, {1, 12974, "Show Lin&ks"},
    {1, 12975, "Show Histor&y..."},
};

// The record browsers' View menu: the module views, then the grid's layout.
constexpr MenuItemDef kViewMenu[] = {
    {0, 0, "&View"},
    {1, 4781, "&Phone Book"}, {1, 4779, "&Calendar"}, {1, 4780, "&Activity List"},
    {1, 4782, "&To-Do List"}, {1, 4784, "&Document Manager"}, {1, 4786, "Phone &Log"},
    {1, 0, ""},
    {1, 0, "C&olumn"},
    {2, 12826, "&Insert..."}, {2, 12827, "&Format..."}, {2, 12828, "&Remove"},
    {1, 0, "&Fonts"},
    {2, 12831, "&Cells..."}, {2, 12832, "&Headers..."},
    {1, 0, "La&yout"},
    {2, 12820, "&Select..."}, {2, 12821, "&Default"}, {2, 12823, "&Edit..."}, {2, 12824, "Sa&ve"},
    {2, 0, ""}, {2, 12822, "&Add/Edit/Delete..."},
    {1, 0, "Fil&ter"},
    {2, 13028, "&Select Filter..."}, {2, 13029, "&Modify Filter..."}, {2, 13030, "Show &All Records"},
    {1, 0, ""},
    {1, 12842, "Show &Button Bar"},
    {1, 12830, "Select So&rt..."},
    {1, 13012, "Sort by Selected Col&umn(s)"},
};

constexpr MenuItemDef kToolsMenu[] = {
    {0, 0, "&Tools"},
    {1, 10461, "&Spelling..."}, {1, 4799, "&Answer Call..."}, {1, 4787, "&Dialer..."},
    {1, 13907, "&Pop-Up Calendar\tShift+F9"}, {1, 13892, "&Calculator"}, {1, 13893, "&Send Mail..."},
    {1, 0, ""}, {1, 13891, "&Run...\tCtrl+R"}, {1, 14087, "&Edit TESSARY.INI"},
};

constexpr MenuItemDef kOptionsMenu[] = {
    {0, 0, "&Options"},
    {1, 59392, "&Toolbar"}, {1, 59402, "To&day Bar"}, {1, 59393, "&Status Bar"}, {1, 0, ""},
    {1, 10372, "Manage User &Lists..."}, {1, 14148, "P&assword..."}, {1, 10369, "&Preferences..."},
    {1, 14093, "Customi&ze Toolbar..."}, {1, 0, ""},
    {1, 4803, "&Calendar Setup..."}, {1, 4807, "D&ial Setup..."}, {1, 4805, "&Document Manager Setup..."},
    {1, 5115, "&Mail Merge Setup..."}, {1, 4806, "Pho&ne Log Setup..."}, {1, 4804, "&Reminders Setup..."},
    {1, 4808, "&To-Do List Setup..."}, {1, 4809, "&Word Processor Setup..."},
};

constexpr MenuItemDef kWindowMenu[] = {
    {0, 0, "&Window"},
    {1, 57648, "&New Window"}, {1, 57650, "&Cascade\tShift+F5"}, {1, 57651, "&Tile\tShift+F4"},
    {1, 57649, "&Arrange Icons"}, {1, 13908, "&Refresh Window\tF5"}, {1, 57653, "&Split"}, {1, 0, ""},
    {1, 13909, "Close &Window"}, {1, 13910, "Close &All"},
};

constexpr MenuItemDef kToolbarMenu[] = {
    {0, 0, "&Toolbar"},
    {1, 14093, "&Customize Toolbar..."}, {1, 59392, "Show &Toolbar"},
};

// A static inside the function is built at its first use, so a module can register a menu from its
// own static initialisation without depending on the order of the files. The spans only point at
// the rows: a registered table must outlive every later load of its id.
std::map<unsigned, std::span<const MenuItemDef>>& Registry()
{
    static std::map<unsigned, std::span<const MenuItemDef>> registry {
        {kMenuMainFrame, kMainFrameMenu}, {kMenuEdit, kEditMenu}, {kMenuView, kViewMenu},
        {kMenuTools, kToolsMenu}, {kMenuOptions, kOptionsMenu}, {kMenuWindow, kWindowMenu},
        {kMenuToolbar, kToolbarMenu},
    };
    return registry;
}

// Commands whose menu item shows a check mark (the bars, the pop-up
// calendar, the button bar, the default layout, the hook).
bool IsToggleCommand(unsigned id)
{
    constexpr unsigned kShowButtonBar = 12842, kDefaultLayout = 12821, kSetHook = 12972;
    return id == kCmdToolBar || id == kCmdStatusBar || id == kCmdTodayBar || id == kCmdPopupCalendar ||
           id == kShowButtonBar || id == kDefaultLayout || id == kSetHook;
}

// The keys the record grid answers itself: the menu shows them, but they are
// no shortcuts of the program (Del in a folder pane or a text field is theirs).
constexpr const char* kGridOwnKeys[] = {"Ins", "Enter", "Del", "Shift+Space", "Ctrl+Space"};

// The key is whatever follows the first tab: "&Copy\tCtrl+C" gives Ctrl+C. A text without a tab
// gives an empty sequence, and so does "&Row\tShift+Space", because its key is in kGridOwnKeys.
// That comparison is exact, so a table has to spell such a key just as the list does.
QKeySequence ShortcutOf(const QString& text)
{
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return QKeySequence();
    const QString key = text.mid(tab + 1);
    for (const char* own : kGridOwnKeys)
        if (key == QLatin1String(own))
            return QKeySequence();
    return QKeySequence(key);
}

std::map<unsigned, QString>& TextOverrides()
{
    static std::map<unsigned, QString> overrides;
    return overrides;
}

} // namespace

// Give the text without a tab and key, since the loader appends those from the table row. A second
// call for the same command replaces the first text, and menus already built keep theirs.
void SetMenuItemText(unsigned commandId, const QString& text) { TextOverrides()[commandId] = text; }

// Registering an id that is already there replaces its rows, those of a built-in menu included.
void RegisterMenuResource(unsigned id, std::span<const MenuItemDef> items) { Registry()[id] = items; }

bool HasMenuResource(unsigned id) { return Registry().count(id) != 0; }

// The parent owns the top-level pop-ups and these own their sub-menus and actions; with a null
// parent the caller has to delete the returned menus.
std::vector<QMenu*> LoadMenuResource(unsigned id, QWidget* parent)
{
    std::vector<QMenu*> result;
    const auto it = Registry().find(id);
    if (it == Registry().end())
        return result;
    std::vector<QMenu*> stack;   // the open pop-up of each level
    for (const MenuItemDef& item : it->second) {
        QString text = QString::fromUtf8(item.text);
        // Pop-ups and separators have id 0, so the test of item.id keeps them from taking an
        // override.
        if (const auto over = TextOverrides().find(item.id); item.id && over != TextOverrides().end())
        {
            // Only the part before the tab is replaced: "&Run...\tCtrl+R" with the override
            // "&Start" becomes "&Start\tCtrl+R", and the command keeps its key.
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            text = over->second + (tab >= 0 ? text.mid(tab) : QString());
        }
        // Cutting the stack to the row's level closes the deeper pop-ups. After the level 2 rows
        // of "T&ag" it holds Edit and Tag; the level 1 separator that follows cuts it to Edit
        // alone and so lands there. A table must not skip a level: resize would pad with nullptr,
        // the row would find no owner, and a command would be dropped while a pop-up would become
        // top-level.
        stack.resize(item.level);
        QMenu* owner = item.level == 0 ? nullptr : stack.back();
        if (item.id == 0 && !text.isEmpty()) {
            auto* menu = owner ? owner->addMenu(text.section(QLatin1Char('\t'), 0, 0))
                               : new QMenu(text, parent);
            ShowMenuPrompts(menu);
            if (!owner) {
                UpdateCommandsOnShow(menu);
                result.push_back(menu);
            }
            stack.push_back(menu);
        } else if (owner && item.id == 0) {
            owner->addSeparator();
        } else if (owner) {
            // A key the grid answers stays in the text, where the menu shows it.
            const QKeySequence key = ShortcutOf(text);
            // With a real shortcut the key is cut from the text, because QMenu draws it from the
            // action's shortcut: "&Copy\tCtrl+C" becomes "&Copy".
            auto* action = new CommandAction(item.id, key.isEmpty() ? text : text.section(QLatin1Char('\t'), 0, 0), owner);
            action->setShortcut(key);
            // With this context the key is not tied to the window the menu belongs to; it works
            // from the program's other windows too.
            action->setShortcutContext(Qt::ApplicationShortcut);
            action->setCheckable(IsToggleCommand(item.id));
            owner->addAction(action);
        }
    }
    return result;
}

// Meant for tables with a single level 0 row. Of a table with several, only the first pop-up is
// returned, though the others are built as well and stay with the parent.
QMenu* LoadPopupMenuResource(unsigned id, QWidget* parent)
{
    std::vector<QMenu*> menus = LoadMenuResource(id, parent);
    return menus.empty() ? nullptr : menus.front();
}

bool MenuHoldsCommand(const QMenu* menu, unsigned commandId)
{
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (CommandIdOf(action) == commandId)
            return true;
        if (action->menu() && MenuHoldsCommand(action->menu(), commandId))
            return true;
    }
    return false;
}

// The first pop-up that holds the command wins. In the main frame menu 13907 gives 1, as Tools is
// the second pop-up.
int FindMenuItemPos(unsigned commandId, const std::vector<QMenu*>& menu)
{
    for (std::size_t i = 0; i < menu.size(); ++i) {
        if (MenuHoldsCommand(menu[i], commandId))
            return static_cast<int>(i);
    }
    return -1;
}

// An entry that opens a sub-menu keeps its own enabled state; only the commands inside it are
// reset. Unchecking emits toggled but not triggered, so no command runs from here.
void ResetMenuCommands(QMenu* menu)
{
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (CommandIdOf(action) != 0) {
            action->setEnabled(true);
            action->setChecked(false);
        } else if (action->menu()) {
            ResetMenuCommands(action->menu());
        }
    }
}
