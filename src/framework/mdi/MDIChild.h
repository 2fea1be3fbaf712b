#pragma once
// Every document window is an MDIChild: a sub-window of the workspace holding one view of
// one document. Its type's menu is put together at the type's first window from the
// type's own menu resource (resource id + 10000) and the pop-ups that all
// document windows share (Edit, View, Tools, Options, Window and the main
// frame's Help), and kept for the type's later windows; the shared pop-ups
// are children of the main frame and live as long as it does. It asks
// its views whether they may close (message 0x3669) and switches the main
// tool bar to the layout of its document type when it becomes active.
#include "framework/base/CommandTarget.h"

#include "framework/mdi/MdiSubWindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class DocTemplate;
class Document;
class QMenu;

class MDIChild : public MdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    MDIChild();
    ~MDIChild() override;

    // Builds the template's menu when it has none, then makes the view;
    // false when the menu or the view cannot be made.
    virtual bool LoadFrame(DocTemplate* tmpl, std::unique_ptr<Document> doc,
                           const std::function<QWidget*(Document*, QWidget*)>& makeView);

    Document* GetActiveDocument() const { return m_document.get(); }
    QWidget* GetActiveView() const { return widget(); }
    DocTemplate* GetDocTemplate() const { return m_template; }

    // Sends 0x3669 to every child window of the frame (and each pane of a
    // splitter); false as soon as one answers non-zero.
    virtual bool CanCloseChildren();
    // Frame activation: the layout file of the main tool bar.
    void OnUpdateFrameMenu(bool bActivate);

    bool OnCommand(const CommandRecord& command) override { return false; }

    static int LiveCount();
    static bool IsSharedPopup(const QMenu* menu);
    // The shared pop-ups, loaded when missing (tests look at them).
    static QMenu* EditMenu();
    static QMenu* ViewMenu();
    static QMenu* ToolsMenu();
    static QMenu* OptionsMenu();
    static QMenu* WindowMenu();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool BuildMenu(DocTemplate* tmpl);

    DocTemplate* m_template = nullptr;
    std::unique_ptr<Document> m_document;
};
