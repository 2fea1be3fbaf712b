#pragma once
// Rows of a browse view dropped on a folder of the pane's list: the rows of
// the same record type may go to any other folder of the kind, where they are
// copied (moved with Shift) through a temporary table object of the dragging
// document's kind switched to that folder. The list answers the grid's
// private messages (0x326F may they go here, 0x3270 dropped; wParam of the
// drop: move) and Qt's drag events over its viewport.
#include <QObject>
#include <QPoint>

class BrowseView;
class FolderList;

class FolderRowsDrop : public QObject {
public:
    explicit FolderRowsDrop(FolderList& list);
    ~FolderRowsDrop() override;

    // 0x326F: false when no folder lies under the point, the rows are of
    // another record type or the folder is the dragging view's own table;
    // otherwise that folder is selected.
    bool CanDrop(BrowseView& source, QPoint globalPos);
    // 0x3270: the rows into the selected folder; true when both the switch
    // and the copy succeeded, and then every window of the template re-reads.
    [[nodiscard]] bool Drop(BrowseView& source, bool bMove);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FolderList& m_list;
};
