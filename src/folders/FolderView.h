#pragma once
// The folder pane: a title bar (the kind's plural noun) on top of the
// module's folder list. Opening a folder (double click, Enter or Space; in a
// new window with Ctrl) goes to whoever set the open hook: the frame. The
// pane's commands (open, new, manage, rename, delete, its fonts) work on the
// folders of its document's kind; a change to the set of folders goes on to
// every other window of the kind. Rows dragged from a browse view and dropped
// on a folder are copied (moved with Shift) into that folder's table.
//
// Making the pane's list widget with its items, polishing it, giving it its
// accessible objects and taking it down again would be a large part of
// every folder window's open, so a closing window hands its pane back
// instead (Keep); the next window of the same kind takes it (Take) with its
// folders read again and its fonts as the module's section holds them, and
// gives it its own document and open hook. A pane the user hid, or one past
// the few kept, goes with its window.
#include "folders/FolderList.h"
#include "framework/paint/FontDesc.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/ViewTitleBar.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

template <class Target>
struct CommandRow;

class Document;
class FolderDocument;
class FolderRowsDrop;
class QMenu;
class TableDoc;

class FolderView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    static constexpr unsigned kListId = 10240;
    static constexpr unsigned kTitleId = 10241;
    static constexpr unsigned kNetworkRefresh = 0x28DB;
    // The pane's commands.
    static constexpr unsigned kCmdOpen = 10241;
    static constexpr unsigned kCmdNew = 10242;
    static constexpr unsigned kCmdManage = 10243;
    static constexpr unsigned kCmdRename = 10245;
    static constexpr unsigned kCmdRenameToo = 10246;
    static constexpr unsigned kCmdDelete = 10247;
    static constexpr unsigned kCmdListFont = 10249;
    static constexpr unsigned kCmdTitleFont = 10250;
    static constexpr unsigned kCmdRefresh = 13908;

    // The folder list shows recordType's folders with currentUid current;
    // section: the module's INI section (the pane's fonts, "LastFolder").
    FolderView(QWidget* parent, const QString& section, const QString& title, std::int32_t currentUid,
               std::int16_t recordType, unsigned nounId);
    ~FolderView() override;

    // A pane of the kind for parent: a kept one, or a new one (no folder
    // current until the window's is open).
    [[nodiscard]] static FolderView* Take(QWidget* parent, const QString& section, const QString& title,
                                          std::int16_t recordType, unsigned nounId);
    // Called by the window's panes as they go, before their children are
    // deleted: the pane is kept for the next window of its kind, or deleted.
    static void Keep(FolderView* pane);

    // The document whose folders the pane manages.
    void SetDocument(TableDoc* doc);
    TableDoc* GetDocument() const;

    FolderList& GetList() { return m_list; }
    // The pane's context menu (its first menu), on the pane.
    std::vector<std::unique_ptr<QMenu>> BuildContextMenu();
    ViewTitleBar& GetTitleBar() { return m_title; }
    // Open the folder (uid), in a new window or in this one.
    std::function<void(std::int32_t, bool)> onOpenFolder;

    // The pane's commands: one table, also read by the reachability test.
    static std::span<const CommandRow<FolderView>> Commands();
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;
    bool HasFolderDocument() const;

    // The commands' work, also for the tests.
    void OnOpen();
    void OnNew();
    void OnManage();
    void OnRename();
    void OnDelete();
    void OnListFont();
    void OnTitleFont();
    // Its client rectangle is not empty.
    bool IsPaneVisible() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OpenFolderInFrame(std::int32_t uid, bool bNewWindow);
    // The frame holding the pane re-reads the current folder's name.
    void SendFoldersChanged();
    void NotifyOthers();
    FolderDocument* GetFolderDocument() const;
    QString FolderNoun() const;
    void LayOut();
    // A kept pane taken by a new window: as a new pane would be made now.
    void TakeAgain();
    [[nodiscard]] bool IsKindOf(const QString& section, const QString& title, std::int16_t recordType,
                                unsigned nounId) const;

    QString m_section;
    ViewTitleBar m_title;
    FolderList m_list;
    QPointer<Document> m_doc;   // the frame may destroy it before the pane
    unsigned m_nounId;
    std::unique_ptr<FolderRowsDrop> m_drop;
    // The fonts the title and the list were given.
    FontDesc m_titleFont;
    FontDesc m_listFont;
};

// The module section's "LastFolder" (default -1).
std::int32_t GetLastFolder(const QString& section);
void SetLastFolder(const QString& section, std::int32_t uid);
