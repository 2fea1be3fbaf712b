#include "framework/mdi/MDIChild.h"

#include "framework/base/CommandIds.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/Document.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "framework/mdi/ApplicationStyle.h"
#include "framework/base/WinMessageEvent.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <QCloseEvent>
#include <QMenu>
#include <QSplitter>

namespace {

int gChildCount = 0;
QPointer<QMenu> GhEditMenu;
QPointer<QMenu> GhViewMenu;
QPointer<QMenu> GhToolsMenu;
QPointer<QMenu> GhOptionsMenu;
QPointer<QMenu> GhWinMenu;

constexpr unsigned kMenuIdOffset = 10000;

QMenu* LoadShared(QPointer<QMenu>& slot, unsigned id)
{
    if (!slot)
        slot = LoadPopupMenuResource(id, MDIFrame::GetMDIFrame());
    return slot;
}

// The shared pop-ups are children of the main frame and live with it, ready
// for the next window; those loaded without a frame go with the last window.
void DestroyUnowned()
{
    for (QPointer<QMenu>* slot : {&GhWinMenu, &GhEditMenu, &GhViewMenu, &GhToolsMenu, &GhOptionsMenu}) {
        if (*slot && !(*slot)->parent()) {
            delete slot->data();
            *slot = nullptr;
        }
    }
}

// Sends the can-close query to a window; a splitter asks each of its panes.
bool AnswersMayClose(QWidget* window)
{
    if (auto* splitter = qobject_cast<QSplitter*>(window)) {
        for (int i = 0; i < splitter->count(); ++i) {
            if (!AnswersMayClose(splitter->widget(i)))
                return false;
        }
        return true;
    }
    return SendWinMessage(window, kMsgMayViewClose) == 0;
}

// The sub-window asks the style for its pictures (its system menu's, its
// title bar's): the style that keeps them is put in place before.
//
// A new window is made inside the frame's workbench, a hidden window that is
// never active, rather than without a parent: a widget without a parent is
// made a platform window, and every widget of the built view would be told
// when the workspace takes it in. Not the workspace itself: a view there could
// take the focus of the active frame before the workspace has the window.
QWidget* WorkbenchWithTitleBarIcons()
{
    ApplicationStyle::Install();
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    return frame ? frame->ChildWorkbench() : nullptr;
}

} // namespace

MDIChild::MDIChild() : MdiSubWindow(WorkbenchWithTitleBarIcons())
{
    ++gChildCount;
    setAttribute(Qt::WA_DeleteOnClose);
}

MDIChild::~MDIChild()
{
    if (MDIFrame* frame = MDIFrame::GetMDIFrame())
        frame->ChildClosing(this);
    // The views go before their document: a view's teardown may still talk
    // to it (its change listeners, its saved state).
    delete widget();
    m_document.reset();
    if (--gChildCount == 0)
        DestroyUnowned();
}

int MDIChild::LiveCount() { return gChildCount; }

bool MDIChild::IsSharedPopup(const QMenu* menu)
{
    if (!menu)
        return false;
    if (menu == GhEditMenu || menu == GhViewMenu || menu == GhToolsMenu || menu == GhOptionsMenu || menu == GhWinMenu)
        return true;
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    return frame && frame->GetHelpMenu() == menu;
}

QMenu* MDIChild::EditMenu() { return LoadShared(GhEditMenu, kMenuEdit); }
QMenu* MDIChild::ViewMenu() { return LoadShared(GhViewMenu, kMenuView); }
QMenu* MDIChild::ToolsMenu() { return LoadShared(GhToolsMenu, kMenuTools); }
QMenu* MDIChild::OptionsMenu() { return LoadShared(GhOptionsMenu, kMenuOptions); }
QMenu* MDIChild::WindowMenu()
{
    const bool bNew = !GhWinMenu;
    QMenu* menu = LoadShared(GhWinMenu, kMenuWindow);
    // The menu ends with the list of the frame's document windows.
    if (MDIFrame* frame = MDIFrame::GetMDIFrame(); bNew && menu && frame)
        QObject::connect(menu, &QMenu::aboutToShow, frame, [frame, menu] { frame->FillWindowList(*menu); });
    return menu;
}

bool MDIChild::BuildMenu(DocTemplate* tmpl)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    const unsigned menuId = tmpl->GetResourceId() + kMenuIdOffset;
    if (!HasMenuResource(menuId))
        return false;
    // What is left of a menu whose frame went.
    tmpl->TearDownMenu();
    std::vector<QMenu*> menu = LoadMenuResource(menuId, frame);
    if (menu.empty()) {
        ErrorBox("Unable to get shared menu.");
        return false;
    }
    if (!frame || frame->GetDefaultMenu().empty())
        ReportError(MakeErrorCode(kLibFramework, 0, 239), "poDefMenu");
    if (!WindowMenu())
        ReportError(MakeErrorCode(kLibFramework, 0, 240), "GhWinMenu");
    // Tools, Options, Window and Help behind the type's own pop-ups.
    std::vector<QMenu*> tail;
    if (ToolsMenu())
        tail.push_back(GhToolsMenu);
    if (OptionsMenu())
        tail.push_back(GhOptionsMenu);
    tail.push_back(GhWinMenu);
    tail.push_back(frame->GetHelpMenu());
    // Record-browser menus (they hold Global Update) get Edit and View after their first pop-up.
    const bool bBrowser = FindMenuItemPos(kCmdGlobalUpdate, menu) >= 0;
    if (bBrowser) {
        if (!EditMenu())
            ReportError(MakeErrorCode(kLibFramework, 0, 270), "GhEditMenu");
        if (!ViewMenu())
            ReportError(MakeErrorCode(kLibFramework, 0, 268), "GhViewMenu");
        menu.insert(menu.begin() + 1, {GhEditMenu.data(), GhViewMenu.data()});
    }
    menu.insert(menu.end(), tail.begin(), tail.end());
    for (QMenu* popup : menu)
        tmpl->SharedMenu().emplace_back(popup);
    return true;
}

bool MDIChild::LoadFrame(DocTemplate* tmpl, std::unique_ptr<Document> doc,
                         const std::function<QWidget*(Document*, QWidget*)>& makeView)
{
    m_template = tmpl;
    m_document = std::move(doc);
    if (tmpl && !tmpl->HasSharedMenu() && !BuildMenu(tmpl))
        return false;
    QWidget* view = makeView ? makeView(m_document.get(), this) : nullptr;
    if (!view)
        view = new QWidget(this);
    setWidget(view);
    setWindowTitle(m_document ? m_document->GetTitle() : QString());
    return true;
}

bool MDIChild::CanCloseChildren()
{
    QWidget* view = widget();
    return !view || AnswersMayClose(view);
}

void MDIChild::closeEvent(QCloseEvent* event)
{
    if (!CanCloseChildren()) {
        event->ignore();
        return;
    }
    MdiSubWindow::closeEvent(event);
}

void MDIChild::OnUpdateFrameMenu(bool bActivate)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame)
        return;
    if (bActivate) {
        if (m_document && m_template)
            frame->SwitchToolbarLayout(m_template->GetDocString(1));
        return;
    }
    if (frame->ChildCount() > 1 && frame->ActiveChild() && frame->ActiveChild() != this)
        return;
    frame->SwitchToolbarLayout(QString());
}
