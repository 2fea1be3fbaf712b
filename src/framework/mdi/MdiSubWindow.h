#pragma once
// A document window inside the workspace (MdiWorkspace): a frame and a title
// bar the style paints (PE_FrameWindow, CC_TitleBar) around one widget.
// Its window state is the widget's own (showMinimized, showMaximized,
// showNormal, setWindowState): minimised it is a title bar among the icons
// along the workspace's bottom, maximised it fills the workspace (its
// buttons then stand in the frame's menu bar when the workspace says so),
// and normal it goes back to the rectangle it had. The frame's edges and
// title bar move and size it by mouse; its system menu, made at its first
// use, has Restore, Move, Size, Minimize, Maximize, Close and Next (Move and
// Size then go on with the arrow keys, Return keeps, Escape goes back).
// Sizes come from the style's pixel metrics.
#include <QPointer>
#include <QRect>
#include <QStyle>
#include <QWidget>

class MdiWorkspace;
class QMenu;
class QStyleOptionTitleBar;

class MdiSubWindow : public QWidget {
    Q_OBJECT
public:
    explicit MdiSubWindow(QWidget* parent = nullptr);
    ~MdiSubWindow() override;

    // The widget shown inside the frame, made a child of this window.
    void setWidget(QWidget* widget);
    QWidget* widget() const { return m_widget; }
    MdiWorkspace* mdiArea() const { return m_workspace; }

    QMenu* systemMenu();
    bool HasSystemMenu() const { return m_systemMenu != nullptr; }
    bool IsActive() const { return m_bActive; }

    // The frame's parts, in this window's coordinates.
    int FrameWidth() const;
    int TitleBarHeight() const;
    QRect TitleBarRect() const;
    // The title bar as the style draws it (state, buttons, elided title).
    QStyleOptionTitleBar TitleBarOption() const;
    // The title bar's part under a point of this window (SC_None outside it).
    QStyle::SubControl TitleBarControlAt(QPoint pos) const;
    // The size of a minimised window.
    QSize IconSize() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The commands of the system menu, also reached by keys and buttons.
    enum class Command { Restore, Move, Size, Minimize, Maximize, Close, Next };
    void RunCommand(Command command);
    bool IsCommandEnabled(Command command) const;

signals:
    // Before the window becomes the workspace's active one.
    void aboutToActivate();
    void windowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MdiWorkspace;

    enum class Drag { None, Move, Size };
    void SetActive(bool bActive);
    void SetGeometryKeepingState(const QRect& rect);
    void OnStateChanged(Qt::WindowStates oldState);
    void LayoutWidget();
    bool ShowsChrome() const;
    void StartKeyboardMode(Drag mode);
    void EndKeyboardMode(bool bKeep);
    void ShowSystemMenu(QPoint globalPos);
    void FocusInside();

    MdiWorkspace* m_workspace = nullptr;
    QPointer<QWidget> m_widget;
    QMenu* m_systemMenu = nullptr;
    QRect m_normalGeometry;
    bool m_bActive = false;
    bool m_bWidgetHidden = false;   // hidden by this window while it is an icon
    bool m_bKeepingState = false;   // the state set again after a placing
    // A drag by mouse (or a keyboard Move/Size): what it does, the edges it
    // holds, where it started.
    Drag m_drag = Drag::None;
    bool m_bKeyboard = false;
    unsigned m_edges = 0;
    QPoint m_dragStart;
    QRect m_dragGeometry;
    QStyle::SubControl m_pressed = QStyle::SC_None;
};
