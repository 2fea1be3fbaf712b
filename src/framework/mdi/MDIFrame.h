#pragma once
// The base of the program's main window: a QMainWindow around the workspace
// of document windows. It names its window by the application's main window class,
// saves the open document windows and their positions when it closes and
// reopens them at the next start, opens or activates the view of a document
// type on request, closes windows, and passes notices to every window.
// Bars a derived frame adds above the workspace (tool bar, today bar) go in
// with AddTopBar; the status line is the QMainWindow's.
#include "framework/base/CommandTable.h"
#include "framework/base/CommandTarget.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class DocTemplate;
class MDIChild;
class MDIClientWnd;
class QMenu;
class QMenuBar;
class QToolButton;
class QVBoxLayout;

class MDIFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    MDIFrame();
    ~MDIFrame() override;

    // Creates the frame for the resource id (its default menu and icon),
    // restores its placement and the saved desktop and shows it; false when
    // the frame could not be made (the caller ends the start-up).
    virtual bool LoadFrame(unsigned resourceId);

    // The application's main window as the frame; nullptr when none.
    static MDIFrame* GetMDIFrame();

    // Saves the desktop and closes the MDI children; false when closing must not go on.
    virtual bool SaveDesktop();
    // The frame's main tool bar; none in the base.
    // The tool bar's layout follows the active view type: the layout of the
    // type's name, or the default layout for an empty name. A frame without a
    // tool bar ignores it.
    virtual void SwitchToolbarLayout(const QString& typeName) {}

    void OpenTemplateView(DocTemplate* tmpl, bool bAsk);
    MDIChild* FindTemplateChild(DocTemplate* tmpl, bool bActivate);
    bool CanCloseAllChildren();
    void SendCommandToChildren(unsigned commandId);
    // To the frame, then every child from the top; a child answering 0 passes
    // it on to its view (each pane of a splitter view). Answers the frame's result.
    std::intptr_t BroadcastMessage(unsigned message, std::uintptr_t wParam = 0, void* pointer = nullptr);

    // The children from the top of the z-order.
    std::vector<MDIChild*> Children() const;
    int ChildCount() const;
    MDIChild* ActiveChild() const;
    MDIClientWnd* Client() const { return m_client; }
    MDIChild* AddChild(std::unique_ptr<MDIChild> child);
    // The hidden window a new document window is built in until AddChild
    // puts it into the workspace (see MDIChild's constructor).
    QWidget* ChildWorkbench();

    // The menu shown without a document window (menu resource of the frame).
    const std::vector<QMenu*>& GetDefaultMenu() const { return m_defaultMenu; }
    QMenu* GetHelpMenu() const { return m_defaultMenu.empty() ? nullptr : m_defaultMenu.back(); }
    // Shows the active child's menu, or the default menu without one. Each
    // menu set keeps a menu bar of its own (hidden while another set shows),
    // so that going back to a set shows its bar as it was measured.
    void RefreshMenuBar();
    // The hidden bars of menu sets shown before, at most kKeptMenuBars.
    static constexpr std::size_t kKeptMenuBars = 10;
    std::vector<QMenuBar*> KeptMenuBars() const;

    // The Window menu's list of the document windows at its end, from the
    // first made, the active one checked; an entry activates its window.
    static constexpr int kWindowListItems = 9;
    void FillWindowList(QMenu& menu);

    void AddTopBar(QWidget* bar);
    // A child going away: a last active one gives the tool bar back to MAIN
    // while it is still whole.
    void ChildClosing(MDIChild* child);

    void SetPreviewMode(bool bPreview) { m_bPreview = bPreview; }
    bool IsPreviewMode() const { return m_bPreview; }

    // [MainFrame] settings, read and written at each use.
    static bool IsToolBarVisible();
    static bool IsTodayBarVisible();
    static bool IsStatusBarVisible();
    static bool GetAskOnNewChild();
    static bool GetActivatePrevChild();
    static bool GetSaveDesktopOnExit();
    static void SetToolBarVisible(bool b);
    static void SetTodayBarVisible(bool b);
    static void SetStatusBarVisible(bool b);
    static void SetAskOnNewChild(bool b);
    static void SetActivatePrevChild(bool b);
    static void SetSaveDesktopOnExit(bool b);

    // The Window commands, Exit and the status bar (one command table).
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

protected:
    // Creates the frame's bars; false fails the frame's creation.
    virtual bool OnCreateFrame() { return true; }
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnChildActivated();
    // A maximised active window: its name in the frame's title, its system
    // menu button and its minimise, restore and close buttons in the menu bar.
    void UpdateMaximizedChrome();
    void MakeMaximizedButtons();
    static std::span<const CommandRow<MDIFrame>> Commands();
    void OnCloseAll();
    void OnNewWindow();

    MDIClientWnd* m_client = nullptr;
    std::unique_ptr<QWidget> m_workbench;   // a top-level window of its own, never shown
    QVBoxLayout* m_topBars = nullptr;
    std::vector<QPointer<QMenuBar>> m_keptBars;   // hidden children of the frame, oldest first
    std::vector<QMenu*> m_defaultMenu;
    QPointer<MDIChild> m_lastActive;
    QToolButton* m_systemButton = nullptr;   // children of the frame or of its menu bar
    QWidget* m_maximizedButtons = nullptr;
    QString m_frameTitle;                    // the title without a maximised window's name
    bool m_bTitleDecorated = false;
    bool m_bPreview = false;
};

// Activates the frame window that holds the window.
void ActivateParentFrame(QWidget* window);

// Opens or activates a view of the template in the main frame; nothing
// while there is no main frame.
void OpenTemplateView(DocTemplate* tmpl, bool bAsk);
