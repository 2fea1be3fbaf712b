/*
 * Shows one of two popup menus at the cursor and keeps the last one loaded for the next use.
 * ShowCalendarSpeedMenu picks the id and an owner, and LoadKept answers the kept menu or replaces
 * it with the one asked for. The kept menu and its id live in one static that loading, releasing
 * and the id query share.
 */
#include "modules/calendar/views/CalendarSpeedMenu.h"

#include "framework/base/WinApp.h"
#include "framework/mdi/MenuResource.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

constexpr MenuItemDef kItemMenu[] = {
    {0, 0, "Speed"},
    {1, 13903, "&Add Activity...\tIns"},
    {1, 13904, "&Edit Activity...\tCtrl+E"},
    {1, 13905, "&Delete Activity\tCtrl+D"},
    {1, 0, ""},
    {1, 13906, "&Notes...\tCtrl+N"},
    {1, 4892, "Re&minder..."},
    {1, 0, ""},
    {1, 4800, "Dia&l Contact...\tCtrl+L"},
    {1, 0, ""},
    {1, 12974, "Sho&w Link(s)..."},
    {1, 0, ""},
    {1, 4886, "D&ay View"},
    {1, 4887, "Wee&k View"},
    {1, 4888, "&Month View"},
    {1, 4889, "&Year View"},
};

constexpr MenuItemDef kEmptyMenu[] = {
    {0, 0, "Speed"},
    {1, 13903, "&Add Activity...\tIns"},
    {1, 0, ""},
    {1, 4886, "D&ay View"},
    {1, 4887, "Wee&k View"},
    {1, 4888, "&Month View"},
    {1, 4889, "&Year View"},
    {1, 0, ""},
    {1, 4895, "Goto Y&esterday"},
    {1, 4896, "Goto T&oday"},
    {1, 4897, "Goto Tomo&rrow"},
    {1, 4898, "Goto Pre&vious"},
    {1, 4899, "Goto Ne&xt"},
    {1, 4894, "&Goto Date..."},
};

// The owner may delete the menu with its other children; the QPointer then turns null. The id
// therefore means something only while menu is set, which is why readers test both.
struct KeptMenu {
    unsigned id = 0;
    QPointer<QMenu> menu;
};

KeptMenu& Kept()
{
    static KeptMenu kept;
    return kept;
}

void RegisterMenus()
{
    // The initialiser of a static runs once, so both tables are registered a single time however
    // often menus are loaded.
    static const bool bRegistered = [] {
        RegisterMenuResource(kCalendarItemMenuId, kItemMenu);
        RegisterMenuResource(kCalendarEmptyMenuId, kEmptyMenu);
        return true;
    }();
    (void)bRegistered;
}

QMenu* LoadKept(unsigned id, QWidget* owner)
{
    KeptMenu& kept = Kept();
    if (kept.menu && kept.id == id)
        return kept.menu;
    ReleaseCalendarSpeedMenu();
    RegisterMenus();
    kept.menu = LoadPopupMenuResource(id, owner);
    // A failed load leaves id 0, and the next call tries again.
    kept.id = kept.menu ? id : 0;
    return kept.menu;
}

}   // namespace

bool ShowCalendarSpeedMenu(QWidget* window, bool bItemMenu)
{
    QWidget* owner = WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr;
    if (owner == nullptr && window != nullptr)
        owner = window->window();
    QMenu* menu = LoadKept(bItemMenu ? kCalendarItemMenuId : kCalendarEmptyMenuId, owner);
    if (menu == nullptr)
        return false;
    if (window != nullptr)
        window->window()->activateWindow();
    // popup returns at once, while the menu is still open, so the menu has to outlive this call;
    // the kept pointer sees to that.
    menu->popup(QCursor::pos());
    return true;
}

void ReleaseCalendarSpeedMenu()
{
    KeptMenu& kept = Kept();
    delete kept.menu.data();
    kept.menu = nullptr;
    kept.id = 0;
}

unsigned KeptCalendarSpeedMenuId() { return Kept().menu ? Kept().id : 0; }
