/*
 * Draws a document window's frame and title bar with the current style and turns mouse, keys and
 * menu entries into moves, resizes and state changes. Title bar buttons and system menu entries
 * meet in RunCommand, which for Restore, Minimize and Maximize only changes the widget's window
 * state. Qt answers with a WindowStateChange event, which event() hands to OnStateChanged; that
 * sets the geometry, lays out the inner widget and then tells the workspace. Layout, painting and
 * hit testing share FrameWidth and TitleBarHeight, so they agree in each state. The workspace
 * pointer may be null, and the window then works alone.
 */
#include "framework/mdi/MdiSubWindow.h"

#include "framework/mdi/MdiGeometry.h"
#include "framework/mdi/MdiWorkspace.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <iterator>

namespace {

// Goes into each title bar option built here, so that measuring, painting and hit testing count
// the same buttons.
constexpr Qt::WindowFlags kTitleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

using Command = MdiSubWindow::Command;

// One entry of the system menu. The name must be unique in the table: the menu finds its actions
// again by it when it refreshes them.
struct SystemMenuRow {
    Command command;
    const char* text;
    const char* name;   // the action's object name
    int icon;           // a QStyle::StandardPixmap, or -1
    const char* key;
    bool bSeparatorBefore;
};

constexpr SystemMenuRow kSystemMenu[] = {
    {Command::Restore, "&Restore", "Restore", QStyle::SP_TitleBarNormalButton, nullptr, false},
    {Command::Move, "&Move", "Move", -1, nullptr, false},
    {Command::Size, "&Size", "Size", -1, nullptr, false},
    {Command::Minimize, "Mi&nimize", "Minimize", QStyle::SP_TitleBarMinButton, nullptr, false},
    {Command::Maximize, "Ma&ximize", "Maximize", QStyle::SP_TitleBarMaxButton, nullptr, false},
    {Command::Close, "&Close", "Close", QStyle::SP_TitleBarCloseButton, "Ctrl+F4", true},
    {Command::Next, "Nex&t", "Next", -1, "Ctrl+F6", true},
};

// Assistive tools see each document window as a window named by its title.
class SubWindowAccessible final : public QAccessibleWidget {
public:
    explicit SubWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// Qt offers objects of other classes here as well; a null answer lets it go on to its other
// factories.
QAccessibleInterface* SubWindowAccessibleFactory(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<MdiSubWindow*>(object))
        return new SubWindowAccessible(window);
    return nullptr;
}

// These parts act when the mouse is released over them, while the system menu opens at the press
// and the label starts a drag.
bool IsButton(QStyle::SubControl control)
{
    return control == QStyle::SC_TitleBarMinButton || control == QStyle::SC_TitleBarMaxButton ||
           control == QStyle::SC_TitleBarNormalButton || control == QStyle::SC_TitleBarCloseButton;
}

// The states in which the geometry is not the window's own normal rectangle. OnStateChanged saves
// that rectangle on entering them and puts it back on leaving.
constexpr Qt::WindowStates kSizedStates = Qt::WindowMinimized | Qt::WindowMaximized;

}  // namespace

// A sub-window: Tab and Backtab go round its own widgets.
MdiSubWindow::MdiSubWindow(QWidget* parent) : QWidget(parent, Qt::SubWindow)
{
    // A function-local static installs the factory once for the process, with the first window
    // made; the comma only gives the initialiser a value.
    static const bool bFactory = (QAccessible::installFactory(SubWindowAccessibleFactory), true);
    (void)bFactory;
    setMouseTracking(true);   // the cursor shows which edges a press would take
}

MdiSubWindow::~MdiSubWindow()
{
    // Null once the window has left the workspace or the workspace is being destroyed, so Remove
    // runs at most once for a membership.
    if (m_workspace)
        m_workspace->Remove(this);
}

void MdiSubWindow::setWidget(QWidget* widget)
{
    if (widget == m_widget)
        return;
    if (m_widget) {
        // The old widget is handed back hidden and without a parent, not deleted: from here on the
        // caller has to keep or delete it.
        m_widget->hide();
        m_widget->setParent(nullptr);
    }
    m_widget = widget;
    if (!widget)
        return;
    // Read before setParent, which hides the widget itself and would blur the answer. A widget the
    // program hid on purpose stays hidden; one that was merely never shown is shown below.
    const bool bHidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (widget->parentWidget() != this)
        widget->setParent(this);
    LayoutWidget();
    if (!bHidden && !isMinimized())
        widget->show();
}

int MdiSubWindow::FrameWidth() const
{
    // Without a frame the inner widget of a maximised window reaches the workspace's edges.
    if (isMaximized())
        return 0;
    return style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
}

// Zero when the title bar is shown outside the window, so layout and size hints leave no room for
// it.
int MdiSubWindow::TitleBarHeight() const
{
    if (!ShowsChrome())
        return 0;
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.titleBarFlags = kTitleBarFlags;
    option.titleBarState = static_cast<int>(windowState());
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
}

// With a frame of 4, a window 300 wide has its title bar at (4, 4), 292 wide.
QRect MdiSubWindow::TitleBarRect() const
{
    const int frame = FrameWidth();
    return QRect(frame, frame, width() - 2 * frame, TitleBarHeight());
}

bool MdiSubWindow::ShowsChrome() const
{
    // Without a workspace nobody else could show the buttons, so the window then keeps its own
    // title bar even when maximised.
    return !(isMaximized() && m_workspace && m_workspace->IsMaximizedChromeOutside());
}

// Painting and hit testing both start from this option, so a click meets the button that was drawn
// there.
QStyleOptionTitleBar MdiSubWindow::TitleBarOption() const
{
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.rect = TitleBarRect();
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = kTitleBarFlags;
    option.titleBarState = static_cast<int>(windowState());
    option.icon = windowIcon().isNull() ? style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, this)
                                        : windowIcon();
    // Drawn active while its frame is the active window too.
    if (m_bActive && isActiveWindow()) {
        option.state |= QStyle::State_Active;
        option.titleBarState |= Qt::WindowActive;
        option.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option.state &= ~QStyle::State_Active;
        option.palette.setCurrentColorGroup(QPalette::Inactive);
    }
    // A held button is drawn sunken until its release, even when the pointer has slid off it.
    if (m_pressed != QStyle::SC_None) {
        option.activeSubControls = m_pressed;
        option.state |= QStyle::State_Sunken;
    }
    const QString title = windowTitle();
    if (!title.isEmpty()) {
        option.text = title;
        // Asked once flags, state and rectangle are set, since these decide how much width the
        // buttons leave to the label.
        const int room = style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this).width();
        option.text = option.fontMetrics.elidedText(title, Qt::ElideRight, room);
    }
    return option;
}

QStyle::SubControl MdiSubWindow::TitleBarControlAt(QPoint pos) const
{
    // The frame band and the inner area give SC_None, which mousePressEvent takes as the sign to
    // look for a frame edge instead.
    if (!ShowsChrome() || !TitleBarRect().contains(pos))
        return QStyle::SC_None;
    const QStyleOptionTitleBar option = TitleBarOption();
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, this);
}

QSize MdiSubWindow::IconSize() const
{
    // Asks the style directly, because FrameWidth gives 0 for a maximised window and the icon's
    // size must not depend on the present state. With a title bar of 24 and a frame of 4 the icon
    // is 8 * 24 + 8 = 200 wide and 32 high.
    const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.titleBarFlags = kTitleBarFlags;
    option.titleBarState = Qt::WindowMinimized;
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    // Room for the picture, three buttons and a few letters of the title.
    return QSize(8 * title + 2 * frame, title + 2 * frame);
}

QSize MdiSubWindow::minimumSizeHint() const
{
    const QSize icon = IconSize();
    return QSize(icon.width(), icon.height() + FrameWidth());
}

QSize MdiSubWindow::sizeHint() const
{
    const int frame = FrameWidth();
    const QSize margins(2 * frame, 2 * frame + TitleBarHeight());
    const QSize inner = m_widget ? m_widget->sizeHint() : QSize();
    // The fallback of 400 by 300 is the whole window, frame included; it serves an empty window
    // and a widget whose hint is invalid.
    const QSize hint = inner.isValid() ? inner + margins : QSize(400, 300);
    return hint.expandedTo(minimumSizeHint());
}

// Fits the inner widget between frame and title bar, and hides it while the window is an icon. It
// may be called again at any time, as it works from the present state alone.
void MdiSubWindow::LayoutWidget()
{
    if (!m_widget)
        return;
    if (isMinimized()) {
        // Only a widget that was showing is marked, so one the program had hidden does not appear
        // when the window is restored.
        if (!m_widget->isHidden()) {
            m_widget->hide();
            m_bWidgetHidden = true;
        }
        return;
    }
    const int frame = FrameWidth();
    const int title = TitleBarHeight();
    // A window smaller than its chrome would give negative sizes: height 20 with frame 4 and title
    // 24 makes 20 - 8 - 24 = -12, which becomes 0.
    m_widget->setGeometry(frame, frame + title, std::max(0, width() - 2 * frame),
                          std::max(0, height() - 2 * frame - title));
    if (m_bWidgetHidden) {
        m_bWidgetHidden = false;
        m_widget->show();
    }
}

void MdiSubWindow::SetGeometryKeepingState(const QRect& rect)
{
    // QWidget takes any change of a widget's geometry for the end of its
    // maximised state; the workspace's own placing keeps it.
    const Qt::WindowStates state = windowState();
    setGeometry(rect);
    if (windowState() != state) {
        // setWindowState sends its event at once. The flag keeps event() from passing it to
        // OnStateChanged, which would place the window again and report a change that did not
        // happen.
        m_bKeepingState = true;
        setWindowState(state);
        m_bKeepingState = false;
        // The resize was laid out while the state was away (with a frame
        // and title bar a maximised window may not show): lay it out again.
        LayoutWidget();
        update();
    }
}

// Sets the flag and repaints, no more; stacking, focus and signals belong to the workspace's
// setActiveSubWindow, which keeps this flag in step with its own pointer.
void MdiSubWindow::SetActive(bool bActive)
{
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    if (ShowsChrome())
        update();
}

// Tries in turn the focus already inside, the widget that last had it, the first one reached by
// Tab, the inner widget, and last the window itself.
void MdiSubWindow::FocusInside()
{
    if (isMinimized()) {
        // An icon keeps the keyboard for the workspace's keys.
        if (QWidget* focus = QApplication::focusWidget(); !focus || !isAncestorOf(focus))
            setFocus(Qt::OtherFocusReason);
        return;
    }
    // isAncestorOf is false for the window itself, so when the window holds the focus, as after a
    // keyboard move, the search goes on to a widget inside.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        return;
    // The remembered widget may since have been hidden, moved elsewhere or made unfocusable, and
    // it may be this window. isVisibleTo looks only as far up as this window, so the test also
    // works while the workspace is hidden.
    QWidget* target = focusWidget();
    if (target && (target == this || !isAncestorOf(target) || !target->isVisibleTo(this) ||
                   target->focusPolicy() == Qt::NoFocus))
        target = nullptr;
    // Else the first widget of the window that takes the focus by Tab: a
    // window's widgets follow it in the focus chain.
    for (QWidget* w = nextInFocusChain(); !target && w && w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled())
            target = w;
    }
    if (!target && m_widget && m_widget->focusPolicy() != Qt::NoFocus)
        target = m_widget;
    (target ? target : this)->setFocus(Qt::OtherFocusReason);
}

QMenu* MdiSubWindow::systemMenu()
{
    // Built once and owned by this window as its child; later calls only return it.
    if (m_systemMenu)
        return m_systemMenu;
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("SystemMenu"));
    for (const SystemMenuRow& row : kSystemMenu) {
        if (row.bSeparatorBefore)
            m_systemMenu->addSeparator();
        QAction* action = m_systemMenu->addAction(QString::fromLatin1(row.text));
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.icon >= 0)
            action->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(row.icon), nullptr, this));
        if (row.key)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.key)));
        // Queued: the menu is gone before a command closes the window.
        const Command command = row.command;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
    }
    // The states are worked out each time the menu opens rather than at each state change.
    // Separators carry no object name and so match no row.
    connect(m_systemMenu, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> actions = m_systemMenu->actions();
        for (const SystemMenuRow& row : kSystemMenu) {
            auto at = std::find_if(actions.begin(), actions.end(), [&row](const QAction* action) {
                return action->objectName() == QLatin1String(row.name);
            });
            if (at != actions.end())
                (*at)->setEnabled(IsCommandEnabled(row.command));
        }
    });
    return m_systemMenu;
}

void MdiSubWindow::ShowSystemMenu(QPoint globalPos)
{
    QMenu* menu = systemMenu();
    emit menu->aboutToShow();   // the entries' states before the menu measures itself
    // Returns at once, unlike exec(), and emits aboutToShow again; the second refresh gives the
    // same answers.
    menu->popup(globalPos);
}

// The one rule for both the menu's greyed entries and RunCommand, so buttons, shortcuts and double
// clicks obey it too. An icon can be moved but not sized.
bool MdiSubWindow::IsCommandEnabled(Command command) const
{
    switch (command) {
    case Command::Restore: return isMinimized() || isMaximized();
    case Command::Move: return !isMaximized();
    case Command::Size: return !isMaximized() && !isMinimized();
    case Command::Minimize: return !isMinimized();
    case Command::Maximize: return !isMaximized();
    case Command::Close: return true;
    // Being true only with a workspace, this is also what lets RunCommand use m_workspace
    // unchecked for Next.
    case Command::Next: return m_workspace && m_workspace->subWindowList().size() > 1;
    }
    return false;
}

void MdiSubWindow::RunCommand(Command command)
{
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    // showNormal clears minimised and maximised together, so Restore leads straight to the normal
    // rectangle.
    case Command::Restore: showNormal(); break;
    case Command::Move: StartKeyboardMode(Drag::Move); break;
    case Command::Size: StartKeyboardMode(Drag::Size); break;
    case Command::Minimize: showMinimized(); break;
    case Command::Maximize: showMaximized(); break;
    case Command::Close: close(); break;
    case Command::Next: m_workspace->activateNextSubWindow(); break;
    }
}

// Uses the fields of a mouse drag. A mode still running is ended first with its geometry kept, so
// Escape then goes back only to where the new mode began.
void MdiSubWindow::StartKeyboardMode(Drag mode)
{
    if (m_bKeyboard)
        EndKeyboardMode(true);
    m_drag = mode;
    m_bKeyboard = true;
    // Holding right and bottom keeps the top-left corner in place while the arrows size the
    // window.
    m_edges = mode == Drag::Size ? (MdiGeometry::kRight | MdiGeometry::kBottom) : MdiGeometry::kNone;
    m_dragStart = QPoint();   // the arrows' offset so far
    m_dragGeometry = geometry();
    setCursor(mode == Drag::Size ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    // The window itself takes the keys until Return or Escape (or the focus going elsewhere).
    setFocus(Qt::OtherFocusReason);
}

void MdiSubWindow::EndKeyboardMode(bool bKeep)
{
    if (!m_bKeyboard)
        return;
    unsetCursor();
    // Cleared before FocusInside moves the focus: the FocusOut that follows would otherwise end
    // the mode a second time.
    m_bKeyboard = false;
    m_drag = Drag::None;
    if (!bKeep)
        setGeometry(m_dragGeometry);
    // When the mode ended because the focus went elsewhere, the window no longer has it and must
    // not pull it back.
    if (hasFocus())
        FocusInside();
}

void MdiSubWindow::keyPressEvent(QKeyEvent* event)
{
    if (!m_bKeyboard) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Half a title bar, at least 4 pixels: a title bar of 24 gives steps of 12.
    const int step = std::max(4, TitleBarHeight() / 2);
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left: delta = {-step, 0}; break;
    case Qt::Key_Right: delta = {step, 0}; break;
    case Qt::Key_Up: delta = {0, -step}; break;
    case Qt::Key_Down: delta = {0, step}; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: EndKeyboardMode(true); return;
    case Qt::Key_Escape: EndKeyboardMode(false); return;
    default: return;   // the mode holds the keyboard
    }
    // The sum is applied to the starting rectangle, not the present one, so steps past the minimum
    // count. Starting 220 wide with a minimum of 200 and steps of 12, three Lefts make 184, held
    // at 200; one Right makes 196, still 200, and the next one 208.
    m_dragStart += delta;
    if (m_drag == Drag::Move)
        move(m_dragGeometry.topLeft() + m_dragStart);
    else
        setGeometry(MdiGeometry::ResizedRect(m_dragGeometry, m_edges, m_dragStart, minimumSizeHint()));
}

bool MdiSubWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Skips the event that SetGeometryKeepingState causes itself.
        if (!m_bKeepingState)
            OnStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        break;
    case QEvent::FocusOut:
        if (m_bKeyboard)
            EndKeyboardMode(true);
        break;
    case QEvent::WindowTitleChange:
        if (ShowsChrome())
            update(TitleBarRect());
        // The active window is the same, but whoever shows its title can now read the new one.
        if (m_workspace && m_bActive)
            emit m_workspace->activeWindowChanged();
        break;
    // This event and HideToParent come when the window itself is shown or hidden, not when the
    // workspace around it is.
    case QEvent::ShowToParent:
        if (m_workspace)
            m_workspace->WindowShown(this);
        break;
    case QEvent::HideToParent:
        if (m_bKeyboard)
            EndKeyboardMode(true);
        if (m_workspace)
            m_workspace->WindowHidden(this);
        break;
    default: break;
    }
    return QWidget::event(event);
}

void MdiSubWindow::OnStateChanged(Qt::WindowStates oldState)
{
    const Qt::WindowStates now = windowState();
    // Saved only on the way from normal to a sized state and before the geometry changes below;
    // going from icon to maximised keeps the rectangle saved earlier.
    if (!(oldState & kSizedStates) && (now & kSizedStates))
        m_normalGeometry = geometry();
    if (m_bKeyboard)
        EndKeyboardMode(true);
    // Tested first, so a window with both states set is laid out as an icon.
    if (now & Qt::WindowMinimized) {
        // The workspace puts the icon in its row.
        resize(IconSize());
    } else if (now & Qt::WindowMaximized) {
        if (QWidget* area = parentWidget())
            SetGeometryKeepingState(area->rect());
    } else if ((oldState & kSizedStates) && m_normalGeometry.isValid()) {
        setGeometry(m_normalGeometry);
    }
    // The frame and title bar depend on the state, so the widget needs a new place even if the
    // size stayed the same and no resize event came.
    LayoutWidget();
    update();
    // Told after the window has its own new geometry, because arranging the icons sets a minimised
    // window's position over it.
    if (m_workspace)
        m_workspace->WindowStateChanged(this, oldState);
    emit windowStateChanged(oldState, now);
}

void MdiSubWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutWidget();
}

void MdiSubWindow::changeEvent(QEvent* event)
{
    switch (event->type()) {
    // These can change the style's metrics without any resize, so the inner widget is placed
    // afresh.
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        LayoutWidget();
        update();
        break;
    case QEvent::ActivationChange:
        // An inactive window is drawn the same whether or not the frame has the activation, so
        // only the active one repaints.
        if (m_bActive && ShowsChrome())
            update();
        break;
    default: break;
    }
    QWidget::changeEvent(event);
}

void MdiSubWindow::paintEvent(QPaintEvent*)
{
    if (!ShowsChrome())
        return;
    QPainter painter(this);
    // The frame is drawn over the whole window first and the title bar on top of it; a maximised
    // window has no frame to draw.
    if (const int frame = FrameWidth(); frame > 0) {
        QStyleOptionFrame option;
        option.initFrom(this);
        option.lineWidth = frame;
        if (m_bActive && isActiveWindow())
            option.state |= QStyle::State_Active;
        else
            option.state &= ~QStyle::State_Active;
        style()->drawPrimitive(QStyle::PE_FrameWindow, &option, &painter, this);
    }
    const QStyleOptionTitleBar title = TitleBarOption();
    style()->drawComplexControl(QStyle::CC_TitleBar, &title, &painter, this);
}

void MdiSubWindow::mousePressEvent(QMouseEvent* event)
{
    if (m_workspace && !m_bActive)
        m_workspace->setActiveSubWindow(this);
    // A press during a keyboard move or size only ends it and does not also start a drag.
    if (m_bKeyboard) {
        EndKeyboardMode(true);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QStyle::SubControl control = TitleBarControlAt(pos);
    if (control == QStyle::SC_TitleBarSysMenu) {
        const QStyleOptionTitleBar option = TitleBarOption();
        const QRect button = style()->subControlRect(QStyle::CC_TitleBar, &option, control, this);
        ShowSystemMenu(mapToGlobal(button.bottomLeft() + QPoint(0, 1)));
        return;
    }
    if (IsButton(control)) {
        m_pressed = control;
        update(TitleBarRect());
        return;
    }
    // Global, because positions relative to the window shift as the window moves under the
    // pointer.
    m_dragStart = event->globalPosition().toPoint();
    m_dragGeometry = geometry();
    if (control != QStyle::SC_None) {
        // A maximised window stays put, while an icon can be dragged by its title bar.
        if (!isMaximized())
            m_drag = Drag::Move;
        return;
    }
    if (!isMinimized() && !isMaximized()) {
        // The title bar's height is the reach of the corners: at 24, a point on the left frame 10
        // pixels above the bottom takes both left and bottom.
        m_edges = MdiGeometry::EdgesAt(rect(), pos, FrameWidth(), TitleBarHeight());
        if (m_edges != MdiGeometry::kNone)
            m_drag = Drag::Size;
    }
}

void MdiSubWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bKeyboard)
        return;
    // Measured from the press and applied to the rectangle of that moment, so an edge held at the
    // minimum follows the pointer again once it comes back.
    const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
    if (m_drag == Drag::Move && (event->buttons() & Qt::LeftButton)) {
        move(m_dragGeometry.topLeft() + delta);
        return;
    }
    if (m_drag == Drag::Size && (event->buttons() & Qt::LeftButton)) {
        setGeometry(MdiGeometry::ResizedRect(m_dragGeometry, m_edges, delta, minimumSizeHint()));
        return;
    }
    // With a button down but no drag, as on a pressed title bar button, the cursor stays as it is.
    if (event->buttons() != Qt::NoButton)
        return;
    const unsigned edges = isMinimized() || isMaximized()
                               ? MdiGeometry::kNone
                               : MdiGeometry::EdgesAt(rect(), event->position().toPoint(), FrameWidth(), TitleBarHeight());
    const Qt::CursorShape shape = MdiGeometry::CursorForEdges(edges);
    if (shape == Qt::ArrowCursor) {
        // The cursor is touched only when it really differs, since this runs for each movement of
        // the mouse.
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
    } else if (cursor().shape() != shape || !testAttribute(Qt::WA_SetCursor)) {
        setCursor(shape);
    }
}

void MdiSubWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag = Drag::None;
    const QStyle::SubControl pressed = m_pressed;
    if (pressed == QStyle::SC_None)
        return;
    // Cleared before the command runs, so the title bar is no longer drawn with a held button
    // while the window changes state or closes.
    m_pressed = QStyle::SC_None;
    update(TitleBarRect());
    // Sliding off the button before letting go cancels it.
    if (event->button() != Qt::LeftButton || TitleBarControlAt(event->position().toPoint()) != pressed)
        return;
    switch (pressed) {
    case QStyle::SC_TitleBarMinButton: RunCommand(Command::Minimize); break;
    case QStyle::SC_TitleBarMaxButton: RunCommand(Command::Maximize); break;
    case QStyle::SC_TitleBarNormalButton: RunCommand(Command::Restore); break;
    case QStyle::SC_TitleBarCloseButton: RunCommand(Command::Close); break;
    default: break;
    }
}

// The base class would treat this as another press; handled here, the second click starts no drag.
void MdiSubWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    switch (TitleBarControlAt(event->position().toPoint())) {
    case QStyle::SC_TitleBarSysMenu: RunCommand(Command::Close); break;
    case QStyle::SC_TitleBarLabel:
        RunCommand(isMinimized() || isMaximized() ? Command::Restore : Command::Maximize);
        break;
    default: break;
    }
}

void MdiSubWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A window that goes with its closing leaves the workspace at once: the
    // next one is active before this one is deleted.
    if (m_workspace && testAttribute(Qt::WA_DeleteOnClose))
        m_workspace->Remove(this);
}
