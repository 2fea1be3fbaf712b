#pragma once
// The folder pane: a title bar (the kind's plural noun) on top of the
// module's folder list. Opening a folder (double click, Enter or Space; in a
// new window with Ctrl) goes to whoever set the open hook: the frame.
#include "folders/FolderList.h"
#include "framework/mdi/ViewTitleBar.h"

#include <QWidget>

#include <functional>

class FolderView : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kListId = 10240;
    static constexpr unsigned kTitleId = 10241;
    static constexpr unsigned kNetworkRefresh = 0x28DB;

    // The folder list shows recordType's folders with currentUid current.
    FolderView(QWidget* parent, const QString& title, std::int32_t currentUid, std::int16_t recordType,
               unsigned nounId);

    FolderList& GetList() { return m_list; }
    ViewTitleBar& GetTitleBar() { return m_title; }
    // Open the folder (uid), in a new window or in this one.
    std::function<void(std::int32_t, bool)> onOpenFolder;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenFolderInFrame(std::int32_t uid, bool bNewWindow);

    ViewTitleBar m_title;
    FolderList m_list;
};

// The module section's "LastFolder" (default -1).
std::int32_t GetLastFolder(const QString& section);
void SetLastFolder(const QString& section, std::int32_t uid);
