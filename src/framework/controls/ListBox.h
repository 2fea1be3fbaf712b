#pragma once
// A dialog's list box: item handling that keeps a sensible selection, item
// data as numbers or owned objects, the reselect notice (13933), hit testing
// by screen point, and dragging an item to another list of the dialog
// (13931 may it drop here?, 13932 drop) or to another place in the list (14107).
#include "framework/controls/ControlWrapper.h"
#include "framework/base/ListItemObject.h"

#include <QCursor>
#include <QListWidget>
#include <cstdint>
#include <memory>

class ListBox : public ControlWrapper {
public:
    ListBox();
    ~ListBox() override;

    // "ListBox %u is not in dialog." when the dialog has no such control.
    void Attach(QWidget* dialog, unsigned id);
    void AttachList(QListWidget* list);
    // Makes a list as a child of the parent and binds it ("Unable to create ListBox %u.").
    QListWidget* Create(QWidget* parent, unsigned id);
    QListWidget* List() const { return qobject_cast<QListWidget*>(Widget()); }

    void EnableDrag(bool bDragOut, bool bReorder);
    void SetDropCursor(const QCursor& cursor) { m_dropCursor = cursor; }
    bool IsDragging() const { return m_dragging; }

    int AddItem(const QString& text, std::uint32_t itemData = 0, bool bSelect = false);
    int InsertItem(int index, const QString& text, std::uint32_t itemData = 0, bool bSelect = false);
    // The list owns the object; it is destroyed with the item or by FreeItemObject.
    int AddObject(const QString& text, std::unique_ptr<ListItemObject> object, bool bSelect = false);
    int InsertObject(int index, const QString& text, std::unique_ptr<ListItemObject> object, bool bSelect = false);
    void SetItemData(int index, std::uint32_t data);
    std::uint32_t GetItemData(int index = -1) const;
    ListItemObject* GetItemObject(int index = -1) const;
    void FreeItemObject(int index, bool bDeleteItem);
    void FreeItemObjects();
    void DeleteItem(int index = -1);
    void SetItemText(const QString& text, int index = -1, bool bSorted = false);
    QString GetItemText(int index = -1) const;
    int GetCount() const;
    void ResetContent();

    void SetCurSel(int index);
    int GetCurSel() const;
    int GetPrevSel() const { return m_previous; }
    int GetFirstSel() const;
    void ClearSelection();
    bool IsSelected(int index) const;
    bool IsMultiSelect() const;
    bool IsSorted() const;

    int FindItem(std::uint32_t data, bool bSelect = false);
    int FindItemData(std::uint32_t data, bool bSelect = false);
    int FindString(const QString& text, bool bExact, bool bSelect = false, int start = -1);
    void FillFromStringRange(unsigned firstId, int count, int select = 0);

    // -1 outside the list, -2 for an empty list or below the last item, else the row.
    int ItemFromPoint(QPoint screenPoint) const;
    QRect GetItemRect(int index = -1) const;
    void InvalidateItem(int index);

    // May the dragged item be dropped at the screen point? Drop it there.
    virtual bool QueryDrop(QPoint screenPoint);
    virtual void Drop(QPoint screenPoint);
    virtual int CompareItemData(std::uint32_t a, std::uint32_t b) const { return a < b ? -1 : a > b ? 1 : 0; }
    // A drag message sent to this list (13931, 13932, 14107); the answer, 0 to pass it to the dialog.
    virtual std::intptr_t OnListMessage(unsigned message, unsigned sourceId) { return 0; }

    // Where the current drag stands, for the receivers of the drag messages.
    static QPoint DragPoint();

    bool OnChildNotify(unsigned code) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::intptr_t SendToListThenParent(unsigned message);
    void EndDrag(bool bRestore);
    int SortedIndex(const QString& text) const;
    int Insert(int index, QListWidgetItem* item, bool bSelect);

    int m_previous = -1;
    int m_current = -1;
    QCursor m_dropCursor{Qt::DragMoveCursor};
    QCursor m_noDropCursor{Qt::ForbiddenCursor};
    bool m_dragOut = false;
    bool m_reorder = false;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_cursorSet = false;
    QRect m_startArea;
};
