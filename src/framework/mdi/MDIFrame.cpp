/*
 * Runs the main window around the workspace of document windows. LoadFrame loads the default menu,
 * makes the frame known to the application, has the bars created and reopens the saved windows;
 * SaveDesktop stores them and deletes the windows. A change of the active window leads to
 * OnChildActivated, which switches the tool bar layout through the children and then the menu bar,
 * and to UpdateMaximizedChrome, which keeps the title and the maximised window's buttons in step.
 * Window places are stored by the resource id of the document type, so windows of one type share a
 * single saved place.
 */
#include "framework/mdi/MDIFrame.h"

#include "framework/base/CommandIds.h"
#include "framework/base/DispatchGuard.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MeasuredMenuBar.h"
#include "framework/mdi/Document.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIClientWnd.h"
#include "framework/mdi/MdiSubWindow.h"
#include "framework/mdi/MenuResource.h"
#include "framework/mdi/OpenViewOptionsDlg.h"
#include "framework/mdi/OpenViewQuestion.h"
#include "framework/base/WaitStatus.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WindowPos.h"
#include "util/ErrorReport.h"
#include "util/LongList.h"
#include "util/Profile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("MainFrame");
constexpr int kMaxChildList = 30;
constexpr unsigned kCreatingViewId = 14009;   // "Creating view.  Please wait..."

// Any stored number other than 0 counts as set; SetFlag itself writes only 1 or 0.
bool GetFlag(const char* key, int def) { return GetIniInt(kSection, QString::fromLatin1(key), def) != 0; }
void SetFlag(const char* key, bool b) { WriteIniInt(kSection, QString::fromLatin1(key), b ? 1 : 0); }

class OpenViewDialogQuestion final : public OpenViewQuestion {
public:
    bool AskOpenView() override
    {
        OpenViewOptionsDlg dlg(MDIFrame::GetMDIFrame());
        return dlg.Execute();
    }
};

// The id 129 gives the section "Child129", which all windows of that type share.
QString ChildSection(unsigned id) { return QStringLiteral("Child%1").arg(id); }

// A splitter does not get the message itself: it goes to each pane, also through nested splitters,
// and the panes' answers are dropped for a plain 0. Only a view that is no splitter gives its own
// answer back.
std::intptr_t SendToView(QWidget* view, unsigned message, std::uintptr_t wParam, void* pointer)
{
    if (auto* splitter = qobject_cast<QSplitter*>(view)) {
        for (int i = 0; i < splitter->count(); ++i)
            SendToView(splitter->widget(i), message, wParam, pointer);
        return 0;
    }
    return SendWinMessage(view, message, wParam, pointer);
}

} // namespace

MDIFrame::MDIFrame()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topBars = new QVBoxLayout;
    m_topBars->setSpacing(0);
    layout->addLayout(m_topBars);
    m_client = new MDIClientWnd(central);
    m_client->SetMaximizedChromeOutside(true);   // a maximised window's buttons stand in the menu bar
    // The stretch of 1 gives the workspace the height that the bars above it leave over.
    layout->addWidget(m_client, 1);
    setCentralWidget(central);
    // Shown again with the same titles, a bar keeps their places.
    setMenuBar(new MeasuredMenuBar(this));
    connect(m_client, &MdiWorkspace::subWindowActivated, this, GuardedSlot([this] { OnChildActivated(); }));
    connect(m_client, &MdiWorkspace::activeWindowChanged, this, GuardedSlot([this] { UpdateMaximizedChrome(); }));
}

MDIFrame::~MDIFrame()
{
    // Children first, while the frame and its menus still exist.
    for (MDIChild* child : Children())
        delete child;
    m_workbench.reset();
}

QWidget* MDIFrame::ChildWorkbench()
{
    // Made at first use. It has no parent, so no other widget deletes it; the unique_ptr owns it,
    // and the destructor resets it after the children are gone.
    if (!m_workbench) {
        m_workbench = std::make_unique<QWidget>();
        m_workbench->setObjectName(QStringLiteral("MDIChildWorkbench"));
    }
    return m_workbench.get();
}

MDIFrame* MDIFrame::GetMDIFrame()
{
    // Gives nullptr also when the application's main window is of another class. During start-up
    // it finds this frame only from LoadFrame's SetMainWnd call on.
    WinApp* app = WinApp::TheApp();
    return app ? qobject_cast<MDIFrame*>(app->GetMainWnd()) : nullptr;
}

bool MDIFrame::LoadFrame(unsigned resourceId)
{
    WinApp* app = WinApp::TheApp();
    if (!app)
        ReportError(MakeErrorCode(kLibFramework, 18, 104), "WinApp::TheApp()");
    if (app->GetMainWndClass().isEmpty())
        app->BuildMainWndClass();
    setObjectName(app->GetMainWndClass());
    setWindowTitle(app->GetAppName());
    m_defaultMenu = LoadMenuResource(resourceId, this);
    if (m_defaultMenu.empty())
        return false;
    // Registered before OnCreateFrame, so that code creating the bars can already reach the frame
    // through GetMDIFrame. When the bars fail, the registration is taken back, or the application
    // would keep a frame that was never finished.
    app->SetMainWnd(this);
    if (!OnCreateFrame()) {
        app->SetMainWnd(nullptr);
        return false;
    }
    RefreshMenuBar();

    const int stored = RestoreWindowPos(kSection, false, this);
    // The stored show state counts only when the start asked for the normal one; any other show
    // command from the start is kept.
    if (app->GetCmdShow() == kSwNormal)
        app->SetCmdShow(stored);

    // A start with a command line opens none of the saved windows, and the stored list is emptied
    // at once. Spaces alone do not count as a command line.
    const bool bCmdLine = !app->GetCmdLine().trimmed().isEmpty();
    if (bCmdLine)
        WriteIniString(kSection, QStringLiteral("ChildList"), QString());
    // The frame is shown first: sub-windows are placed only in a workspace that has its size.
    ShowWindowCmd(this, app->GetCmdShow() == kSwHide ? kSwNormal : app->GetCmdShow());
    if (GetSaveDesktopOnExit() && !bCmdLine) {
        const LongList list(GetIniString(kSection, QStringLiteral("ChildList")), kMaxChildList);
        // SaveDesktop writes the topmost window first, so the list is opened from its end and the
        // former top window comes last. A stored "7,3," opens type 3 and then type 7.
        for (int i = list.GetCount() - 1; i >= 0; --i) {
            LongList at = list;
            at.SetIndex(i);
            const auto id = static_cast<unsigned>(at.GetCurrent());
            DocTemplate* tmpl = DocTemplate::FindByResourceId(id);
            // A stored id without a document type is passed over; the rest of the list still
            // opens.
            if (!tmpl)
                continue;
            // With bAsk false there is neither a question nor a jump to an existing window.
            OpenTemplateView(tmpl, false);
            if (MDIChild* child = ActiveChild())
                RestoreWindowPos(ChildSection(id), true, child);
        }
    }
    return true;
}

void MDIFrame::AddTopBar(QWidget* bar) { m_topBars->addWidget(bar); }

void MDIFrame::FillWindowList(QMenu& menu)
{
    static constexpr char kListItem[] = "tessaryWindowListItem";
    // The entries of an earlier call, the separator included, carry the marker property and go
    // first, so the menu can be filled again and again without losing its fixed commands.
    // actions() returns a copy, so taking entries out inside the loop does not disturb it.
    // removeAction alone would leave the action alive.
    for (QAction* action : menu.actions()) {
        if (action->property(kListItem).toBool()) {
            menu.removeAction(action);
            delete action;
        }
    }
    const std::vector<MdiSubWindow*> windows = m_client->subWindowList();
    if (windows.empty())
        return;
    menu.addSeparator()->setProperty(kListItem, true);
    int number = 0;
    for (MdiSubWindow* window : windows) {
        // The list ends at nine because the number is the entry's access key: "&10" would
        // underline the 1 and clash with the first entry.
        if (++number > kWindowListItems)
            break;
        QString title = window->windowTitle();
        // A single ampersand would turn into an access key; "R&D" becomes "R&&D" and shows as
        // typed.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        item->setProperty(kListItem, true);
        item->setCheckable(true);
        item->setChecked(window == m_client->activeSubWindow());
        // The entry can outlive its window. The guarded pointer turns null when the window is
        // deleted, and the mdiArea test catches one that has left this workspace.
        QPointer<MdiSubWindow> target = window;
        connect(item, &QAction::triggered, this, GuardedSlot([this, target] {
            if (!target || target->mdiArea() != m_client)
                return;
            m_client->setActiveSubWindow(target);
            if (target->isMinimized())
                target->showNormal();
        }));
    }
}

void MDIFrame::ChildClosing(MDIChild* child)
{
    // Only the child that set the tool bar layout has to give it back. Clearing m_lastActive
    // afterwards keeps OnChildActivated from switching the same child off a second time.
    if (m_lastActive != child)
        return;
    child->OnUpdateFrameMenu(false);
    m_lastActive = nullptr;
}

std::vector<MDIChild*> MDIFrame::Children() const
{
    // The stacking list is read backwards to put the top window first. Sub-windows that are no
    // MDIChild are left out here, though ChildCount counts them. The result is a copy, so callers
    // may delete children while they walk through it.
    std::vector<MDIChild*> list;
    const std::vector<MdiSubWindow*> windows = m_client->subWindowList(MdiWorkspace::StackingOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto* child = qobject_cast<MDIChild*>(*it))
            list.push_back(child);
    }
    return list;
}

int MDIFrame::ChildCount() const { return static_cast<int>(m_client->subWindowList().size()); }

MDIChild* MDIFrame::ActiveChild() const { return qobject_cast<MDIChild*>(m_client->currentSubWindow()); }

MDIChild* MDIFrame::AddChild(std::unique_ptr<MDIChild> child)
{
    // Ownership leaves the unique_ptr here, and the returned pointer is for use only.
    MDIChild* raw = child.release();
    m_client->addSubWindow(raw);
    raw->show();
    m_client->setActiveSubWindow(raw);
    // Called directly, so the tool bar and menu bar fit the new window when this returns, whether
    // or not the activation signal has come. A further call for the same window finds nothing to
    // change.
    OnChildActivated();
    return raw;
}

void MDIFrame::RefreshMenuBar()
{
    QMenuBar* bar = menuBar();
    MDIChild* child = ActiveChild();
    DocTemplate* tmpl = child ? child->GetDocTemplate() : nullptr;
    // The default menu also serves a child whose type has no menu yet.
    const std::vector<QMenu*> menus = tmpl && tmpl->HasSharedMenu() ? tmpl->SharedMenuList() : m_defaultMenu;
    QList<QAction*> wanted;
    for (QMenu* menu : menus) {
        if (menu)
            wanted.append(menu->menuAction());
    }
    // The same menus in the same order need no work. Two windows of one type share their menu
    // list, so switching between them normally ends here.
    if (bar->actions() == wanted)
        return;
    // A shown bar measures and lays out all its titles again for every menu
    // taken out or put in (each title's text shaped anew). A bar kept for the
    // set since it last showed has its titles measured: it is swapped in
    // whole. A kept bar whose menus went (a type's menu built again) no longer
    // matches and ages out.
    QMenuBar* next = nullptr;
    for (QMenuBar* kept : KeptMenuBars()) {
        if (kept->actions() == wanted) {
            next = kept;
            break;
        }
    }
    // Takes the bar about to be shown out of the kept list and drops entries whose bar has been
    // destroyed, so the size checked below counts living bars only.
    std::erase_if(m_keptBars, [next](const QPointer<QMenuBar>& kept) { return !kept || kept == next; });
    if (!next) {
        next = new MeasuredMenuBar(this);
        next->hide();   // filled hidden: measured once, when shown
        next->addActions(wanted);
    }
    // Must be read before the bar is hidden below. A bar that has not been shown yet also reports
    // isHidden; only one hidden on purpose has the explicit attribute as well, and only then does
    // the next bar stay hidden.
    const bool bHidden = bar->isHidden() && bar->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // Taken out of the layout first, the bar stays a child of the frame as it
    // is: setting the next one would delete it, and a new parent would make
    // it measure its titles again.
    layout()->setMenuBar(nullptr);
    bar->hide();
    m_keptBars.emplace_back(bar);
    setMenuBar(next);
    next->setVisible(!bHidden);
    // With an eleventh bar kept, the oldest is deleted. The bar just put away may still hold the
    // maximised window's buttons, but it is the last entry and survives until
    // UpdateMaximizedChrome has taken them off.
    while (m_keptBars.size() > kKeptMenuBars) {
        delete m_keptBars.front().data();
        m_keptBars.erase(m_keptBars.begin());
    }
    UpdateMaximizedChrome();
}

void MDIFrame::MakeMaximizedButtons()
{
    // The buttons are made once and then moved between bars; m_systemButton tells whether they
    // exist.
    if (m_systemButton)
        return;
    // The window is looked up at the click and not when the button is made, so one set of buttons
    // serves whichever window is active. The system button is handed on as the place where a menu
    // can open.
    auto button = [this](QWidget* parent, const char* name, QStyle::StandardPixmap picture, auto run) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        // A click must not take the keyboard focus away from the document's view.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(style()->standardIcon(picture, nullptr, b));
        const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, b);
        b->setIconSize(QSize(extent, extent));
        connect(b, &QToolButton::clicked, this, GuardedSlot([this, run] {
            if (MdiSubWindow* child = m_client->activeSubWindow())
                run(*child, *m_systemButton);
        }));
        return b;
    };
    m_systemButton = button(this, "MaximizedSystemMenuButton", QStyle::SP_TitleBarMenuButton,
                            [](MdiSubWindow& child, QWidget& at) {
                                QMenu* menu = child.systemMenu();
                                emit menu->aboutToShow();
                                menu->popup(at.mapToGlobal(at.rect().bottomLeft()));
                            });
    m_maximizedButtons = new QWidget(this);
    m_maximizedButtons->setObjectName(QStringLiteral("MaximizedButtons"));
    auto* row = new QHBoxLayout(m_maximizedButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    using C = MdiSubWindow::Command;
    row->addWidget(button(m_maximizedButtons, "MaximizedMinimizeButton", QStyle::SP_TitleBarMinButton,
                          [](MdiSubWindow& child, QWidget&) { child.RunCommand(C::Minimize); }));
    row->addWidget(button(m_maximizedButtons, "MaximizedRestoreButton", QStyle::SP_TitleBarNormalButton,
                          [](MdiSubWindow& child, QWidget&) { child.RunCommand(C::Restore); }));
    row->addWidget(button(m_maximizedButtons, "MaximizedCloseButton", QStyle::SP_TitleBarCloseButton,
                          [](MdiSubWindow& child, QWidget&) { child.RunCommand(C::Close); }));
}

void MDIFrame::UpdateMaximizedChrome()
{
    MdiSubWindow* child = m_client->activeSubWindow();
    const bool bMaximized = child && child->isMaximized() && !child->isHidden();
    // The frame's title names a maximised window.
    if (bMaximized) {
        // The plain title is saved only on the way into the decorated state. With the frame title
        // "Diary", going from a maximised "Week" to "Month" gives "Diary - [Month]"; saving again
        // would give "Diary - [Week] - [Month]".
        if (!m_bTitleDecorated) {
            m_frameTitle = windowTitle();
            m_bTitleDecorated = true;
        }
        // Both titles go in with a single arg call, so a "%2" inside the frame's title is not
        // taken for a place to fill.
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(m_frameTitle, child->windowTitle()));
    } else if (m_bTitleDecorated) {
        m_bTitleDecorated = false;
        setWindowTitle(m_frameTitle);
    }
    // Until a window is first maximised there are no buttons, and so nothing to take off.
    if (!bMaximized && !m_systemButton)
        return;
    MakeMaximizedButtons();
    QMenuBar* bar = menuBar();
    // The buttons stand on the bar shown, never on a kept one; taken off a
    // bar they go back to the frame, so that no bar takes them when it goes.
    auto detach = [this](QMenuBar* from) {
        using Corner = std::pair<QWidget*, Qt::Corner>;
        for (auto [widget, corner] : {Corner{m_systemButton, Qt::TopLeftCorner},
                                      Corner{m_maximizedButtons, Qt::TopRightCorner}}) {
            // A corner is cleared only when it holds our own button, so another widget placed
            // there stays.
            if (from->cornerWidget(corner) == widget) {
                from->setCornerWidget(nullptr, corner);
                widget->hide();
                widget->setParent(this);
            }
        }
    };
    // After a change of bars the buttons may still stand on the bar just put away, so the kept
    // bars are cleared before the shown one gets them.
    for (QMenuBar* kept : KeptMenuBars())
        detach(kept);
    if (!bMaximized) {
        detach(bar);
        return;
    }
    // Set at each call, since another maximised window may have become active with an icon of its
    // own.
    m_systemButton->setIcon(child->windowIcon().isNull()
                                ? style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, m_systemButton)
                                : child->windowIcon());
    if (bar->cornerWidget(Qt::TopLeftCorner) != m_systemButton)
        bar->setCornerWidget(m_systemButton, Qt::TopLeftCorner);
    if (bar->cornerWidget(Qt::TopRightCorner) != m_maximizedButtons)
        bar->setCornerWidget(m_maximizedButtons, Qt::TopRightCorner);
    // Taking them off a bar hid the buttons, so they must be shown again on the new one.
    m_systemButton->show();
    m_maximizedButtons->show();
}

std::vector<QMenuBar*> MDIFrame::KeptMenuBars() const
{
    std::vector<QMenuBar*> bars;
    for (const QPointer<QMenuBar>& kept : m_keptBars) {
        if (kept)
            bars.push_back(kept);
    }
    return bars;
}

void MDIFrame::OnChildActivated()
{
    MDIChild* now = ActiveChild();
    // The old child is switched off before the new one is switched on, so the new child's layout
    // is the one that remains. With no active child the last one is still switched off and
    // m_lastActive becomes null.
    if (m_lastActive != now) {
        if (m_lastActive)
            m_lastActive->OnUpdateFrameMenu(false);
        if (now)
            now->OnUpdateFrameMenu(true);
        m_lastActive = now;
    }
    // Runs for an unchanged child too, as its type's menu may have been built in the meantime.
    RefreshMenuBar();
}

MDIChild* MDIFrame::FindTemplateChild(DocTemplate* tmpl, bool bActivate)
{
    // The search starts at the top of the z-order, so of several windows of the type the topmost
    // is found. The type is taken from the document, and a child without one is passed over.
    for (MDIChild* child : Children()) {
        if (child->GetActiveDocument() && child->GetActiveDocument()->GetDocTemplate() == tmpl) {
            if (bActivate)
                m_client->setActiveSubWindow(child);
            return child;
        }
    }
    return nullptr;
}

template <>
OpenViewQuestion& Seam<OpenViewQuestion>::Default()
{
    // Made at first use and kept until the program ends, so the returned reference stays valid.
    static OpenViewDialogQuestion question;
    return question;
}

void MDIFrame::OpenTemplateView(DocTemplate* tmpl, bool bAsk)
{
    if (!tmpl)
        return;
    // bAsk allows both the question and the jump to an existing window. With the default settings
    // there is no question, and a type that is already open has its window activated. When that
    // window is the active one, bAsk is dropped and a second window opens.
    MDIChild* existing = FindTemplateChild(tmpl, false);
    if (existing && existing == ActiveChild())
        bAsk = false;   // a second window of the current view
    if (bAsk && existing && GetAskOnNewChild() && !Seam<OpenViewQuestion>::Get().AskOpenView())
        return;
    // The setting is read after the question has been answered, so a value stored meanwhile
    // already counts.
    if (bAsk && existing && GetActivatePrevChild()) {
        m_client->setActiveSubWindow(existing);
        if (existing->isMinimized())
            existing->showNormal();
        return;
    }
    // A named local object, so it lasts through OpenNewDocument until the function returns.
    WaitStatus wait(kCreatingViewId);
    tmpl->OpenNewDocument();
}

bool MDIFrame::CanCloseAllChildren()
{
    // Nothing is closed here. The first refusal ends the round, so windows that had already agreed
    // stay open as well. The views are asked before the document.
    for (MDIChild* child : Children()) {
        if (!child->CanCloseChildren())
            return false;
        Document* doc = child->GetActiveDocument();
        if (doc && !doc->CanCloseFrame(child))
            return false;
    }
    return true;
}

void MDIFrame::SendCommandToChildren(unsigned commandId)
{
    for (MDIChild* child : Children()) {
        // The command runs later from the event loop. Qt drops the queued call when the child has
        // been deleted by then, and the guarded pointer covers a view that went on its own. A
        // child without a view gets the command itself.
        QPointer<QWidget> target = child->GetActiveView() ? child->GetActiveView() : child;
        QMetaObject::invokeMethod(child, GuardedSlot([target, commandId] {
            if (target)
                RouteCommand(CommandRecord{commandId, 0, nullptr}, target);
        }), Qt::QueuedConnection);
    }
}

std::intptr_t MDIFrame::BroadcastMessage(unsigned message, std::uintptr_t wParam, void* pointer)
{
    const std::intptr_t result = SendWinMessage(this, message, wParam, pointer);
    // The list is taken after the frame has handled the message, so windows opened or closed by
    // that are already accounted for.
    for (MDIChild* child : Children()) {
        if (SendWinMessage(child, message, wParam, pointer) == 0 && child->GetActiveView())
            SendToView(child->GetActiveView(), message, wParam, pointer);
    }
    return result;
}

bool MDIFrame::SaveDesktop()
{
    if (!CanCloseAllChildren())
        return false;
    // A minimised frame keeps the position stored earlier.
    if (!isMinimized())
        SaveWindowPos(kSection, this);
    if (GetSaveDesktopOnExit()) {
        QString list;
        for (MDIChild* child : Children()) {
            Document* doc = child->GetActiveDocument();
            if (!doc || !doc->GetDocTemplate())
                continue;
            const unsigned id = doc->GetDocTemplate()->GetResourceId();
            const QString item = QStringLiteral("%1,").arg(id);
            // The ids are compared as whole numbers: with "12," in the list, a search for the text
            // "2," would wrongly find type 2. As the children come from the top, the topmost
            // window of a type sets its saved place.
            if (list.split(QLatin1Char(',')).contains(QString::number(id)))
                continue;
            SaveWindowPos(ChildSection(id), child);
            list += item;
        }
        WriteIniString(kSection, QStringLiteral("ChildList"), list);
    }
    // Everyone has agreed by now, so the windows are deleted without asking again, and only after
    // their places were saved. The next window is looked up anew each time, as a deletion changes
    // the active one; with none active the topmost goes.
    while (MDIChild* child = ActiveChild() ? ActiveChild() : (Children().empty() ? nullptr : Children().front()))
        delete child;
    return true;
}

void MDIFrame::closeEvent(QCloseEvent* event)
{
    if (m_bPreview) {
        // Closing in print preview only ends the preview.
        m_bPreview = false;
        event->ignore();
        return;
    }
    // Qt ignores a close() that arrives while this one runs (a question
    // asked by a document), so no guard of our own is needed.
    if (!SaveDesktop()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool MDIFrame::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        // A change of win.ini goes on to every window inside the frame.
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgWinIniChange) {
            for (QWidget* child : findChildren<QWidget*>())
                SendWinMessage(child, kMsgWinIniChange, message->WParam(), message->Pointer());
        }
        // Messages of this type end here and do not reach QMainWindow.
        return true;
    }
    return QMainWindow::event(event);
}

void MDIFrame::OnCloseAll()
{
    // Asks and deletes window by window, unlike SaveDesktop, which asks them all first: a refusal
    // stops the loop, but windows closed before it stay closed. A child without a document stops
    // it too.
    while (MDIChild* child = ActiveChild()) {
        Document* doc = child->GetActiveDocument();
        if (!doc || !doc->CanCloseFrame(child) || !child->CanCloseChildren())
            return;
        delete child;
    }
}

void MDIFrame::OnNewWindow()
{
    MDIChild* child = ActiveChild();
    // Goes straight to the type, so neither the question nor the jump to an existing window
    // applies.
    if (child && child->GetDocTemplate())
        child->GetDocTemplate()->OpenNewDocument();
}

std::span<const CommandRow<MDIFrame>> MDIFrame::Commands()
{
    using F = MDIFrame;
    static constexpr auto anyChild = [](F& f) { return f.ActiveChild() != nullptr; };
    // One table serves running, updating and listing the commands, so a new command needs only a
    // row here. The rows are static, which keeps the returned span valid.
    static constexpr CommandRow<F> kRows[] = {
        {.id = kCmdCloseWindow, .run = [](F& f) {
             if (MDIChild* child = f.ActiveChild())
                 child->close();
         }, .enabled = anyChild},
        {.id = kCmdCloseAll, .run = [](F& f) { f.OnCloseAll(); }, .enabled = anyChild},
        {.id = kCmdNewWindow, .run = [](F& f) { f.OnNewWindow(); }, .enabled = anyChild},
        {.id = kCmdCascade, .run = [](F& f) { f.m_client->cascadeSubWindows(); }, .enabled = anyChild},
        {.id = kCmdTile, .run = [](F& f) { f.m_client->tileSubWindows(); }, .enabled = anyChild},
        // Minimised windows go back into their row along the bottom.
        {.id = kCmdArrange, .run = [](F& f) { f.m_client->arrangeIcons(); }, .enabled = anyChild},
        // The windows' panes are laid out by their frames; there is no split to drag.
        {.id = kCmdSplit, .enabled = Never<F>},
        {.id = kCmdExit, .run = [](F& f) { f.close(); }},
        {.id = kCmdStatusBar, .run = [](F& f) { f.statusBar()->setVisible(!f.statusBar()->isVisible()); },
         .checked = [](F& f) { return f.statusBar()->isVisible(); }},
    };
    return kRows;
}

bool MDIFrame::OnCommand(const CommandRecord& command) { return RunCommand(Commands(), *this, command.id); }

bool MDIFrame::OnUpdateCommand(CommandUI& ui) { return UpdateCommand(Commands(), *this, ui); }

void MDIFrame::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds(Commands(), ids); }

// The second argument stands in while nothing is stored: the bars show, the desktop is saved and
// an open window is reused, but no question is asked.
bool MDIFrame::IsToolBarVisible() { return GetFlag("ToolBarVisible", 1); }
bool MDIFrame::IsTodayBarVisible() { return GetFlag("TodayBarVisible", 1); }
bool MDIFrame::IsStatusBarVisible() { return GetFlag("StatusBarVisible", 1); }
bool MDIFrame::GetAskOnNewChild() { return GetFlag("AskOnNewChild", 0); }
bool MDIFrame::GetActivatePrevChild() { return GetFlag("ActivatePrevChild", 1); }
bool MDIFrame::GetSaveDesktopOnExit() { return GetFlag("SaveDesktopOnExit", 1); }
void MDIFrame::SetToolBarVisible(bool b) { SetFlag("ToolBarVisible", b); }
void MDIFrame::SetTodayBarVisible(bool b) { SetFlag("TodayBarVisible", b); }
void MDIFrame::SetStatusBarVisible(bool b) { SetFlag("StatusBarVisible", b); }
void MDIFrame::SetAskOnNewChild(bool b) { SetFlag("AskOnNewChild", b); }
void MDIFrame::SetActivatePrevChild(bool b) { SetFlag("ActivatePrevChild", b); }
void MDIFrame::SetSaveDesktopOnExit(bool b) { SetFlag("SaveDesktopOnExit", b); }

void ActivateParentFrame(QWidget* window)
{
    if (!window)
        return;
    // The search begins with the window itself and stops at the nearest sub-window around it. A
    // sub-window that is not in a workspace is not activated there. The top-level window is
    // activated in each case, also when no sub-window was found.
    for (QWidget* w = window; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<MdiSubWindow*>(w)) {
            if (sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            break;
        }
    }
    window->window()->activateWindow();
}

void OpenTemplateView(DocTemplate* tmpl, bool bAsk)
{
    if (MDIFrame* frame = MDIFrame::GetMDIFrame())
        frame->OpenTemplateView(tmpl, bAsk);
}
