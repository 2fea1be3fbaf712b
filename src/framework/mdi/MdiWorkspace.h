#pragma once
// The workspace the document windows (MdiSubWindow) live in: it keeps them
// in their stacking order, makes one of them the active one (raised, with
// the keyboard focus inside it), lays out the maximised and minimised ones
// as its size changes, and arranges them on request (Cascade and Tile
// above the row of icons, Arrange Icons). While one window is maximised, the next one activated
// is maximised in its place. Ctrl+F4 closes the active window, Ctrl+F6 and
// Ctrl+Tab go to the next one, with Shift to the one before.
#include "framework/base/DocumentWindowHost.h"

#include <QWidget>

#include <vector>

class MdiSubWindow;

class MdiWorkspace : public QWidget, public DocumentWindowHost {
    Q_OBJECT
public:
    explicit MdiWorkspace(QWidget* parent = nullptr);
    ~MdiWorkspace() override;

    enum WindowOrder { CreationOrder, StackingOrder };

    // Takes the window in (as a child of the workspace); it shows with show().
    MdiSubWindow* addSubWindow(MdiSubWindow* window);
    // The windows from the first made, or from the bottom of the stack.
    std::vector<MdiSubWindow*> subWindowList(WindowOrder order = CreationOrder) const;
    MdiSubWindow* activeSubWindow() const { return m_active; }
    MdiSubWindow* currentSubWindow() const { return m_active; }
    void setActiveSubWindow(MdiSubWindow* window);
    // The window below the active one in the stack (which goes to the bottom).
    void activateNextSubWindow();
    void activatePreviousSubWindow();

    void cascadeSubWindows();
    void tileSubWindows();
    void arrangeIcons();

    // A maximised window shows no frame of its own: its buttons stand
    // somewhere else (the frame's menu bar).
    void SetMaximizedChromeOutside(bool bOutside) { m_bChromeOutside = bOutside; }
    bool IsMaximizedChromeOutside() const { return m_bChromeOutside; }

    QWidget* ActiveDocumentWindow() const override;
    QWidget* ActiveDocumentWidget() const override;

signals:
    void subWindowActivated(MdiSubWindow* window);
    // The active window's state or title changed (a maximised one's title
    // shows in the frame).
    void activeWindowChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    friend class MdiSubWindow;

    void Remove(MdiSubWindow* window);
    void Raise(MdiSubWindow* window);
    void WindowShown(MdiSubWindow* window);
    void WindowHidden(MdiSubWindow* window);
    void WindowStateChanged(MdiSubWindow* window, Qt::WindowStates oldState);
    void ActivateTopmostVisible();
    void LayoutMaximized();
    void OnFocusChanged(QWidget* now);
    void MakeShortcuts();
    std::vector<MdiSubWindow*> Arrangeable() const;
    // The workspace less the row of icons along its bottom, when there are icons.
    QRect AreaAboveIcons(const MdiSubWindow& sample) const;

    std::vector<MdiSubWindow*> m_windows;   // in creation order
    std::vector<MdiSubWindow*> m_stack;     // bottom first
    MdiSubWindow* m_active = nullptr;
    bool m_bChromeOutside = false;
    bool m_bShortcuts = false;
};
