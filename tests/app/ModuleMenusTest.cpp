// Each browse window's menu, item by item: the File menu all of them share,
// then the window's own pop-up, as the user sees them in the menu bar.
#include "framework/base/CommandAction.h"
#include "framework/mdi/MenuResource.h"
#include "modules/calendar/ActivityListModule.h"
#include "modules/contacts/ContactModule.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/phonelog/PhoneLogModule.h"
#include "modules/reminders/list/RemindersListModule.h"
#include "modules/todos/TodosModule.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// One line of an expected menu. Level 0 is a pop-up in the bar, 1 an item in it, 2 an item of a
// submenu. An id of 0 marks a pop-up or, when the text is empty too, a separator. A shortcut is
// written into the text after a tab.
struct Row {
    int level;
    unsigned id;
    const char* text;
};

// The order of the rows counts, as the lists are compared element by element. The level 2 rows
// belong to "&Report" above them, and the submenu ends at the next level 1 row.
constexpr Row kFileMenu[] = {
    {0, 0, "&File"},
    {1, 57607, "&Print..."},
    {1, 57608, "Print Pre&view"},
    {1, 13015, "Print &Selection..."},
    {1, 13889, "Pa&ge Setup..."},
    {1, 13888, "Print Se&tup..."},
    {1, 0, ""},
    {1, 0, "&Report"},
    {2, 12921, "&New Report..."},
    {2, 12922, "&Modify Report..."},
    {2, 12923, "&Print Report...\tCtrl+P"},
    {2, 12924, "Pre&view Report..."},
    {2, 12951, "Print with &Default Report"},
    {1, 0, ""},
    {1, 13894, "&Import..."},
    {1, 13017, "Import from Previous &Version..."},
    {1, 13895, "E&xport..."},
    {1, 0, ""},
    {1, 13896, "E&xit\tCtrl+Q"},
};

// Ids 13903, 13904, 13905 and 12968 come back in each window's table. Only the text of the first
// three changes with the kind of record, so a row has to match in both id and text.
constexpr Row kPhoneBookOwn[] = {
    {0, 0, "&Contact"},
    {1, 13903, "&Add Contact...\tIns"},
    {1, 13904, "&Edit Contact...\tEnter"},
    {1, 13905, "&Delete Contact(s)\tDel"},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, 4800, "Dia&l Contact...\tCtrl+L"},
    {1, 5152, "&Write Letter"},
    {1, 0, ""},
    {1, 4790, "&Mail/Fax Merge..."},
    {1, 4791, "Broadcast &Paging..."},
    {1, 4792, "Broadcast Fa&xing..."},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
};

constexpr Row kTodoListOwn[] = {
    {0, 0, "To-&Do"},
    {1, 13903, "&Add To-Do...\tIns"},
    {1, 13904, "&Edit To-Do...\tEnter"},
    {1, 13905, "&Delete To-Do(s)\tDel"},
    {1, 4810, "De&lete Completed To-Do(s)"},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 4892, "Re&minder..."},
    {1, 0, ""},
    {1, 4812, "Mark &Completed"},
    {1, 4813, "Change to Priority &1"},
    {1, 4814, "Change to Priority &2"},
    {1, 4815, "Change to Priority &3"},
};

// Alone among the six windows, this one has no notes command, 13906.
constexpr Row kRemindersOwn[] = {
    {0, 0, "&Reminder"},
    {1, 13903, "&Add Reminder...\tIns"},
    {1, 13904, "&Edit Reminder...\tEnter"},
    {1, 13905, "&Delete Reminder(s)\tDel"},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
};

constexpr Row kActivityListOwn[] = {
    {0, 0, "&Activity"},
    {1, 13903, "&Add Activity...\tIns"},
    {1, 13904, "&Edit Activity...\tEnter"},
    {1, 13905, "&Delete Activity(s)\tDel"},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, 4892, "Re&minder..."},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
};

constexpr Row kDocumentManagerOwn[] = {
    {0, 0, "&Document"},
    {1, 13903, "&Add Document...\tIns"},
    {1, 13904, "&Edit Document...\tEnter"},
    {1, 13905, "&Delete Document(s)\tDel"},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, 4795, "&Open Document(s)"},
    {1, 4796, "&Print Document(s)"},
    {1, 4797, "&Send Document(s)..."},
};

constexpr Row kPhoneLogOwn[] = {
    {0, 0, "&Call"},
    {1, 13903, "&Add Call...\tIns"},
    {1, 13904, "&Edit Call...\tEnter"},
    {1, 13905, "&Delete Call(s)\tDel"},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 0, ""},
    {1, 12968, "&Global Update..."},
};

struct ModuleMenu {
    const char* name;
    unsigned menuId;
    // A view of one of the constant tables above, which live as long as the program, so nothing is
    // copied or owned here.
    std::span<const Row> own;
};

const ModuleMenu kModuleMenus[] = {
    {"Phone Book", 14609, kPhoneBookOwn},
    {"To-Do List", 14610, kTodoListOwn},
    {"Reminders", 14611, kRemindersOwn},
    {"Activity List", 14613, kActivityListOwn},
    {"Document Manager", 14614, kDocumentManagerOwn},
    {"Phone Log", 14616, kPhoneLogOwn},
};

// A row as the loaded menu shows it: the pop-up's title, or the command's
// text with the key it shows after a tab.
std::string RowOf(int level, unsigned id, const QString& text, const QKeySequence& key)
{
    // A command without a key gets no tab, so its row ends with the bare text. toString() gives
    // the portable form of the key, the same on each platform. Level 2, id 12923, "&Print
    // Report..." and Ctrl+P become "2 12923 &Print Report...", a tab and "Ctrl+P".
    QString shown = text;
    if (!key.isEmpty())
        shown += QLatin1Char('\t') + key.toString();
    return std::to_string(level) + " " + std::to_string(id) + " " + shown.toStdString();
}

// Walks the menu depth first and puts a submenu's title just before its items, the order in which
// the tables are written. The title of the menu passed in is left to the caller.
void Flatten(const QMenu& menu, int level, std::vector<std::string>& rows)
{
    for (QAction* action : menu.actions()) {
        // Submenus are recognised first and get id 0, whatever id their action may carry, to match
        // the pop-up rows of the tables.
        if (action->menu()) {
            rows.push_back(RowOf(level, 0, action->menu()->title(), {}));
            Flatten(*action->menu(), level + 1, rows);
        } else if (action->isSeparator()) {
            // Gives "1 0 " with a trailing space at level 1, exactly what ExpectedRows makes of
            // {1, 0, ""}.
            rows.push_back(RowOf(level, 0, {}, {}));
        } else {
            rows.push_back(RowOf(level, CommandIdOf(action), action->text(), action->shortcut()));
        }
    }
}

std::vector<std::string> LoadedRows(unsigned menuId)
{
    // The rows hold their own copies of the texts, so they stay valid after the parent is
    // destroyed on return.
    QWidget parent;
    std::vector<std::string> rows;
    for (QMenu* popup : LoadMenuResource(menuId, &parent)) {
        // Flatten starts below the title, so the title of each top pop-up is added here at level 0
        // and its items follow from level 1.
        rows.push_back(RowOf(0, 0, popup->title(), {}));
        Flatten(*popup, 1, rows);
    }
    return rows;
}

std::vector<std::string> ExpectedRows(std::span<const Row> own)
{
    std::vector<std::string> rows;
    // The array is turned into a span by hand because both elements of the braced list must have
    // one type for the loop to deduce it.
    for (std::span<const Row> part : {std::span<const Row>(kFileMenu), own})
        for (const Row& row : part)
            rows.push_back(std::to_string(row.level) + " " + std::to_string(row.id) + " " + row.text);
    return rows;
}

}  // namespace

// All six modules are registered before the first menu is loaded. EXPECT_EQ lets the loop go on
// after a mismatch, so one run reports each window that differs, with its name from the trace.
TEST(ModuleMenusTest, EveryBrowseWindowHasTheFileMenuThenItsOwnPopup)
{
    (void)RegisterContactModule();
    (void)RegisterTodosModule();
    (void)RegisterRemindersListModule();
    (void)RegisterActivityListModule();
    (void)RegisterDocumentsModule();
    (void)RegisterPhoneLogModule();
    for (const ModuleMenu& module : kModuleMenus) {
        SCOPED_TRACE(module.name);
        EXPECT_EQ(LoadedRows(module.menuId), ExpectedRows(module.own));
    }
}
