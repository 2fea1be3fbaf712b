/*
 * Keeps the document windows in two lists, one in the order they were added and one in stacking
 * order with the top window last, and decides which is active. Sub-windows call in when they are
 * shown, hidden, closed or change state, and the application's focus changes arrive by signal.
 * Activation runs through setActiveSubWindow, which updates flags, stacking and focus before it
 * emits. A window's m_workspace points here just as long as it is in both lists, so addSubWindow
 * and Remove change them together.
 */
#include "framework/mdi/MdiWorkspace.h"

#include "framework/mdi/MdiGeometry.h"
#include "framework/mdi/MdiSubWindow.h"

#include <QApplication>
#include <QChildEvent>
#include <QShortcut>

#include <algorithm>

namespace {

// Unlike isVisible, this also counts windows as shown while the workspace itself is hidden.
bool IsShown(const MdiSubWindow* window) { return !window->isHidden(); }

void Erase(std::vector<MdiSubWindow*>& list, const QObject* window)
{
    std::erase_if(list, [window](const MdiSubWindow* at) { return at == window; });
}

}  // namespace

MdiWorkspace::MdiWorkspace(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

MdiWorkspace::~MdiWorkspace()
{
    // The windows go with the workspace's widget: they must not call back into it.
    for (MdiSubWindow* window : m_windows)
        window->m_workspace = nullptr;
    m_windows.clear();
    m_stack.clear();
    m_active = nullptr;
}

MdiSubWindow* MdiWorkspace::addSubWindow(MdiSubWindow* window)
{
    if (!window || window->m_workspace == this)
        return window;
    // Made with the first window added, so a workspace without windows takes no keys.
    MakeShortcuts();
    // setParent(QWidget*) would drop the window's type: Tab would leave it.
    if (window->parentWidget() != this)
        window->setParent(this, (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::SubWindow);
    // Set after setParent: a window coming from another workspace leaves that one during the call,
    // and its Remove clears this pointer.
    window->m_workspace = this;
    m_windows.push_back(window);
    m_stack.push_back(window);
    return window;
}

QWidget* MdiWorkspace::ActiveDocumentWindow() const { return m_active; }

QWidget* MdiWorkspace::ActiveDocumentWidget() const { return m_active ? m_active->widget() : nullptr; }

std::vector<MdiSubWindow*> MdiWorkspace::subWindowList(WindowOrder order) const
{
    return order == StackingOrder ? m_stack : m_windows;
}

void MdiWorkspace::MakeShortcuts()
{
    if (m_bShortcuts)
        return;
    m_bShortcuts = true;
    struct Key {
        QKeyCombination key;
        void (*run)(MdiWorkspace&);
    };
    // Lambdas without captures convert to plain function pointers, hence the workspace as
    // parameter. Shift with Tab arrives from Qt as Backtab.
    static constexpr Key kKeys[] = {
        {Qt::CTRL | Qt::Key_F4, [](MdiWorkspace& w) {
             if (w.m_active)
                 w.m_active->RunCommand(MdiSubWindow::Command::Close);
         }},
        {Qt::CTRL | Qt::Key_F6, [](MdiWorkspace& w) { w.activateNextSubWindow(); }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, [](MdiWorkspace& w) { w.activatePreviousSubWindow(); }},
        {Qt::CTRL | Qt::Key_Tab, [](MdiWorkspace& w) { w.activateNextSubWindow(); }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, [](MdiWorkspace& w) { w.activatePreviousSubWindow(); }},
    };
    for (const Key& key : kKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key.key), this);
        // The keys work only while the focus is in the workspace, which is why an activated icon
        // takes the focus too.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        auto run = key.run;
        connect(shortcut, &QShortcut::activated, this, [this, run] { run(*this); });
    }
}

// Keeps the list and Qt's own stacking in step; the other functions read the order from the list.
void MdiWorkspace::Raise(MdiSubWindow* window)
{
    Erase(m_stack, window);
    m_stack.push_back(window);
    window->raise();
}

void MdiWorkspace::setActiveSubWindow(MdiSubWindow* window)
{
    if (window && window->m_workspace != this)
        return;
    // Already active: it comes to the top and gets the focus again, but no signal is sent.
    if (window == m_active) {
        if (window) {
            Raise(window);
            window->FocusInside();
        }
        return;
    }
    MdiSubWindow* previous = m_active;
    if (window)
        emit window->aboutToActivate();
    if (previous)
        previous->SetActive(false);
    // Set before any focus moves. FocusInside leads to OnFocusChanged, which finds this window
    // already active and does not activate it again.
    m_active = window;
    if (window) {
        Raise(window);
        window->SetActive(true);
        // One window maximised: the next one takes its place.
        if (previous && previous->isMaximized() && !window->isMaximized() && !window->isMinimized()) {
            window->showMaximized();
            previous->showNormal();
            window->raise();
        }
        // A window not yet on screen gets no focus here.
        if (window->isVisible())
            window->FocusInside();
    }
    emit subWindowActivated(window);
    emit activeWindowChanged();
}

void MdiWorkspace::activateNextSubWindow()
{
    MdiSubWindow* previous = m_active;
    // From the top down, the first shown window below the active one.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        if (*it != previous && IsShown(*it)) {
            // Copied because setActiveSubWindow reorders m_stack and leaves the iterator unusable.
            MdiSubWindow* next = *it;
            setActiveSubWindow(next);
            if (previous && m_active == next) {
                // The former window goes to the bottom, so repeated steps visit all shown windows.
                // With A, B, C and C on top, B is activated and the stack becomes C, A, B; the
                // next step activates A.
                Erase(m_stack, previous);
                m_stack.insert(m_stack.begin(), previous);
                previous->lower();
            }
            return;
        }
    }
}

void MdiWorkspace::activatePreviousSubWindow()
{
    // From the bottom up, which undoes a step of activateNextSubWindow: C, A, B becomes A, B, C
    // again.
    for (MdiSubWindow* window : m_stack) {
        if (window != m_active && IsShown(window)) {
            setActiveSubWindow(window);
            return;
        }
    }
}

// Callers clear m_active first, so the window found is activated with no previous one.
void MdiWorkspace::ActivateTopmostVisible()
{
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        if (IsShown(*it)) {
            setActiveSubWindow(*it);
            return;
        }
    }
    // Emitted here because setActiveSubWindow(nullptr) returns early, without signals, when
    // m_active is already null.
    emit subWindowActivated(nullptr);
    emit activeWindowChanged();
}

void MdiWorkspace::Remove(MdiSubWindow* window)
{
    const bool bKnown = std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end();
    // Taken out of the lists before anything is activated, so the window cannot be chosen as its
    // own successor.
    Erase(m_windows, window);
    Erase(m_stack, window);
    window->m_workspace = nullptr;
    if (!bKnown)
        return;
    if (m_active == window) {
        // With m_active cleared, setActiveSubWindow sees no previous window and cannot pass the
        // maximised state on, so it is done here.
        const bool bMaximized = window->isMaximized();
        window->SetActive(false);
        m_active = nullptr;
        ActivateTopmostVisible();
        if (bMaximized && m_active && !m_active->isMaximized() && !m_active->isMinimized())
            m_active->showMaximized();
    }
    if (window->isMinimized())
        arrangeIcons();
}

void MdiWorkspace::WindowShown(MdiSubWindow* window)
{
    // A window shown for the first time without a place of its own: a size
    // that fits and the next step of a cascade.
    if (!(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // The hint is cut to the workspace but never below the minimum: 400 by 300 in a workspace
        // 350 wide gives 350 by 300. Sizing and moving set the tested attributes, so a later show
        // leaves the place alone.
        if (!window->testAttribute(Qt::WA_Resized))
            window->resize(window->sizeHint().boundedTo(size()).expandedTo(window->minimumSizeHint()));
        if (!window->testAttribute(Qt::WA_Moved)) {
            // The count includes this window, so the last rectangle is its own step: the third
            // window added gets the third place.
            const int count = static_cast<int>(m_windows.size());
            const int step = window->TitleBarHeight() + window->FrameWidth();
            const std::vector<QRect> steps = MdiGeometry::CascadeRects(rect(), count, step);
            if (!steps.empty())
                window->move(steps.back().topLeft());
        }
    }
    // A window shown becomes the active one, an icon only when there is none.
    if (!m_active || m_active->isHidden() || !window->isMinimized())
        setActiveSubWindow(window);
}

// A hidden window stays in both lists; only the loss of the active one needs a successor.
void MdiWorkspace::WindowHidden(MdiSubWindow* window)
{
    if (window != m_active)
        return;
    window->SetActive(false);
    m_active = nullptr;
    ActivateTopmostVisible();
}

void MdiWorkspace::WindowStateChanged(MdiSubWindow* window, Qt::WindowStates oldState)
{
    // The exclusive or is set when the window became an icon or stopped being one; both change the
    // row.
    if ((window->windowState() ^ oldState) & Qt::WindowMinimized)
        arrangeIcons();
    if (window->isMaximized() && !(oldState & Qt::WindowMaximized)) {
        window->raise();
        if (window != m_active && IsShown(window))
            setActiveSubWindow(window);
    }
    if (window == m_active)
        emit activeWindowChanged();
}

void MdiWorkspace::LayoutMaximized()
{
    for (MdiSubWindow* window : m_windows) {
        if (window->isMaximized())
            window->SetGeometryKeepingState(rect());
    }
}

void MdiWorkspace::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutMaximized();
    arrangeIcons();
}

void MdiWorkspace::childEvent(QChildEvent* event)
{
    // A window given another parent leaves the workspace.
    if (event->type() == QEvent::ChildRemoved) {
        // Looked up by address before the cast. A window being destroyed has already left through
        // its destructor and is not found.
        QObject* child = event->child();
        if (std::find(m_windows.begin(), m_windows.end(), child) != m_windows.end()) {
            if (auto* window = qobject_cast<MdiSubWindow*>(child))
                Remove(window);
        }
    }
    QWidget::childEvent(event);
}

void MdiWorkspace::OnFocusChanged(QWidget* now)
{
    // The focus given to a widget of another window makes that window the active one.
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        if (auto* window = qobject_cast<MdiSubWindow*>(w)) {
            if (window->m_workspace == this && window != m_active)
                setActiveSubWindow(window);
            return;
        }
        if (w->isWindow())
            return;
    }
}

// Bottom to top, as a copy, so that state changes during the arranging cannot disturb the loop.
std::vector<MdiSubWindow*> MdiWorkspace::Arrangeable() const
{
    std::vector<MdiSubWindow*> list;
    for (MdiSubWindow* window : m_stack) {
        if (IsShown(window) && !window->isMinimized())
            list.push_back(window);
    }
    return list;
}

QRect MdiWorkspace::AreaAboveIcons(const MdiSubWindow& sample) const
{
    QRect area = rect();
    const bool bIcons = std::any_of(m_windows.begin(), m_windows.end(),
                                    [](const MdiSubWindow* w) { return IsShown(w) && w->isMinimized(); });
    // Leaves out one row of icons: a workspace 600 high with icons of 32 keeps 568.
    if (bIcons)
        area.setBottom(area.bottom() - sample.IconSize().height());
    return area;
}

void MdiWorkspace::cascadeSubWindows()
{
    const std::vector<MdiSubWindow*> windows = Arrangeable();
    if (windows.empty())
        return;
    // Restoring comes before measuring and placing: a maximised window reports no frame, and
    // showNormal would put the old rectangle over the new place.
    for (MdiSubWindow* window : windows) {
        if (window->isMaximized())
            window->showNormal();
    }
    const int step = windows.front()->TitleBarHeight() + windows.front()->FrameWidth();
    const std::vector<QRect> rects =
        MdiGeometry::CascadeRects(AreaAboveIcons(*windows.front()), static_cast<int>(windows.size()), step);
    // Bottom first: the active window, on top, gets the last place.
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(rects[i]);
}

void MdiWorkspace::tileSubWindows()
{
    std::vector<MdiSubWindow*> windows = Arrangeable();
    if (windows.empty())
        return;
    // Restored first, since showNormal sets the former rectangle and would undo the tile.
    for (MdiSubWindow* window : windows) {
        if (window->isMaximized())
            window->showNormal();
    }
    // The topmost first: the active window takes the first place.
    std::reverse(windows.begin(), windows.end());
    const std::vector<QRect> rects =
        MdiGeometry::TileRects(AreaAboveIcons(*windows.front()), static_cast<int>(windows.size()));
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(rects[i]);
}

void MdiWorkspace::arrangeIcons()
{
    std::vector<MdiSubWindow*> icons;
    // In the order of adding, not stacking, so activating an icon does not shuffle the row. Hidden
    // icons count too and keep their places.
    for (MdiSubWindow* window : m_windows) {
        if (window->isMinimized())
            icons.push_back(window);
    }
    if (icons.empty())
        return;
    const std::vector<QRect> rects =
        MdiGeometry::IconRects(rect(), static_cast<int>(icons.size()), icons.front()->IconSize(), layoutDirection());
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->setGeometry(rects[i]);
}
