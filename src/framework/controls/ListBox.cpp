/*
 * Wraps a list widget of a dialog: items with a number or an owned object, selection tracking,
 * searching, and dragging by mouse. Additions, renames and moves all go through Insert, which
 * blocks the list's signals and rereads m_current, because OnChildNotify compares the next
 * notification with it. Dragging runs in eventFilter: a press arms it, leaving the start square
 * begins it, and the release asks QueryDrop and then Drop. A drop outside the list goes out as a
 * message, one inside can reorder the items.
 */
#include "framework/controls/ListBox.h"

#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/controls/DialogTemplate.h"
#include "framework/controls/ListBoxSearch.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinMessageEvent.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

constexpr unsigned kFileListBox = 34;
constexpr int kDataRole = Qt::UserRole;

// An item that owns the object its list keeps for it.
class ObjectItem final : public QListWidgetItem {
public:
    ObjectItem(const QString& text, std::unique_ptr<ListItemObject> object)
        : QListWidgetItem(text), m_object(std::move(object)) {}
    ListItemObject* Object() const { return m_object.get(); }
    // The item stays in the list; Object() gives null from now on.
    void Free() { m_object.reset(); }
    // The owned object has a single owner and cannot be copied, so a clone is a plain item with
    // the text and data, for which GetItemObject returns null.
    QListWidgetItem* clone() const override { return new QListWidgetItem(*this); }

private:
    std::unique_ptr<ListItemObject> m_object;
};

// Screen position of the latest drag step, shared by all list boxes. It is set before a drag
// message goes out, so that the receiver can ask DragPoint.
QPoint gDragPoint;

} // namespace

ListBox::ListBox() = default;
// A list box destroyed in the middle of a drag would otherwise leave its override cursor on the
// whole application.
ListBox::~ListBox() { EndDrag(true); }

void ListBox::Attach(QWidget* dialog, unsigned id)
{
    auto* list = qobject_cast<QListWidget*>(AttachById(dialog, id, "ListBox", 100));
    if (!list)
        ReportError(MakeErrorCode(kLibFramework, kFileListBox, 102), "ListBox %u is not in dialog.", id);
    AttachList(list);
}

void ListBox::AttachList(QListWidget* list)
{
    AttachWidget(list);
    // Keys reach the list itself, mouse events its viewport, so a drag needs a filter on both.
    // They follow AttachWidget, whose Detach would remove the list's filter on a repeated binding.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    m_current = list->currentRow();
}

QListWidget* ListBox::Create(QWidget* parent, unsigned id)
{
    if (!parent)
        ReportError(MakeErrorCode(kLibFramework, kFileListBox, 130), "Unable to create ListBox %u.", id);
    auto* list = new QListWidget(parent);
    SetControlId(list, id);
    WireListNotifications(list);
    AttachList(list);
    return list;
}

void ListBox::EnableDrag(bool bDragOut, bool bReorder)
{
    m_dragOut = bDragOut;
    m_reorder = bReorder;
}

bool ListBox::IsMultiSelect() const
{
    const auto mode = List()->selectionMode();
    return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
}

bool ListBox::IsSorted() const { return List()->property("sorted").toBool(); }

int ListBox::GetCount() const { return List() ? List()->count() : 0; }

int ListBox::SortedIndex(const QString& text) const
{
    int index = 0;
    // Relies on the items being in order and puts equal texts last: "pear" added to "Apple",
    // "Pear", "Plum" gives 2.
    while (index < GetCount() && List()->item(index)->text().compare(text, Qt::CaseInsensitive) <= 0)
        ++index;
    return index;
}

// The list takes ownership of the item. An index outside 0 to count appends, and the index really
// used is returned.
int ListBox::Insert(int index, QListWidgetItem* item, bool bSelect)
{
    QListWidget* list = List();
    if (index < 0 || index > list->count())
        index = list->count();
    {
        const QSignalBlocker block(list);
        list->insertItem(index, item);   // the selected item stays selected
    }
    // An insertion above the selected row shifts it, and a stale m_current would make the next
    // click on it look like a change.
    m_current = GetCurSel();
    if (bSelect)
        SetCurSel(index);
    return index;
}

int ListBox::AddItem(const QString& text, std::uint32_t itemData, bool bSelect)
{
    return InsertItem(IsSorted() ? SortedIndex(text) : GetCount(), text, itemData, bSelect);
}

int ListBox::InsertItem(int index, const QString& text, std::uint32_t itemData, bool bSelect)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kDataRole, itemData);
    return Insert(index, item, bSelect);
}

int ListBox::AddObject(const QString& text, std::unique_ptr<ListItemObject> object, bool bSelect)
{
    return InsertObject(IsSorted() ? SortedIndex(text) : GetCount(), text, std::move(object), bSelect);
}

int ListBox::InsertObject(int index, const QString& text, std::unique_ptr<ListItemObject> object, bool bSelect)
{
    return Insert(index, new ObjectItem(text, std::move(object)), bSelect);
}

void ListBox::SetItemData(int index, std::uint32_t data)
{
    if (QListWidgetItem* item = List()->item(index))
        item->setData(kDataRole, data);
}

std::uint32_t ListBox::GetItemData(int index) const
{
    QListWidgetItem* item = List()->item(index < 0 ? GetCurSel() : index);
    return item ? item->data(kDataRole).toUInt() : 0;
}

ListItemObject* ListBox::GetItemObject(int index) const
{
    // Items added with a number are not ObjectItems and give null. The list keeps the object, so
    // the pointer lasts only until the item or its object is freed.
    auto* item = dynamic_cast<ObjectItem*>(List()->item(index < 0 ? GetCurSel() : index));
    return item ? item->Object() : nullptr;
}

void ListBox::FreeItemObject(int index, bool bDeleteItem)
{
    if (auto* item = dynamic_cast<ObjectItem*>(List()->item(index)))
        item->Free();
    if (bDeleteItem)
        DeleteItem(index);
}

void ListBox::FreeItemObjects()
{
    for (int i = GetCount() - 1; i >= 0; --i)
        FreeItemObject(i, false);
}

void ListBox::DeleteItem(int index)
{
    QListWidget* list = List();
    const int count = list->count();
    if (count == 0)
        return;
    const int selected = GetCurSel();
    index = index < 0 ? selected : index;
    if (index < 0 || index >= count)
        return;
    {
        const QSignalBlocker block(list);
        // takeItem hands the item over to the caller, so it has to be deleted here; an owned
        // object goes with it.
        delete list->takeItem(index);
        if (selected >= 0 && count >= 2 && !IsMultiSelect()) {
            // Single selection follows its item. With three rows and 2 selected, deleting 0 gives
            // 1; deleting 2 itself leaves keep at 2, which is cut to the new last row, 1.
            int keep = selected > index ? selected - 1 : selected;
            if (keep >= list->count())
                keep = list->count() - 1;
            list->setCurrentRow(keep);
        } else if (count < 2) {
            list->setCurrentRow(-1);
        }
    }
    m_current = GetCurSel();
}

void ListBox::SetItemText(const QString& text, int index, bool bSorted)
{
    index = index < 0 ? GetCurSel() : index;
    QListWidget* list = List();
    if (index < 0 || index >= list->count())
        return;
    const bool selected = IsSelected(index);
    QListWidgetItem* item;
    {
        const QSignalBlocker block(list);
        // The same item is taken out and put back, which preserves its data and owned object.
        // SortedIndex runs only afterwards, so the item is not compared with its own old place.
        item = list->takeItem(index);
    }
    item->setText(text);
    Insert(bSorted ? SortedIndex(text) : index, item, selected);
}

QString ListBox::GetItemText(int index) const
{
    QListWidgetItem* item = List()->item(index < 0 ? GetCurSel() : index);
    return item ? item->text() : QString();
}

void ListBox::ResetContent()
{
    const QSignalBlocker block(List());
    // Destroys the items, and with them the objects they own.
    List()->clear();
    m_current = -1;
}

void ListBox::SetCurSel(int index)
{
    m_previous = m_current;
    m_current = index;
    QListWidget* list = List();
    const QSignalBlocker block(list);
    if (IsMultiSelect()) {
        list->clearSelection();
        if (QListWidgetItem* item = list->item(index)) {
            item->setSelected(true);
            // NoUpdate moves the current row, which GetCurSel reads in this mode, without touching
            // the selection just made.
            list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
    } else if (index < 0) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
    }
}

// Multi-selection lists answer with the current row, whether or not it is selected;
// single-selection lists with the selected row, so that a current but unselected row counts as
// none.
int ListBox::GetCurSel() const
{
    QListWidget* list = List();
    if (!list)
        return -1;
    if (IsMultiSelect())
        return list->count() ? list->currentRow() : -1;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

int ListBox::GetFirstSel() const
{
    if (!IsMultiSelect())
        return GetCurSel();
    for (int i = 0; i < GetCount(); ++i) {
        if (List()->item(i)->isSelected())
            return i;
    }
    return -1;
}

void ListBox::ClearSelection()
{
    // In a multi-selection list the current row stays, so GetCurSel can still give a row
    // afterwards; GetFirstSel gives -1.
    if (IsMultiSelect()) {
        const QSignalBlocker block(List());
        List()->clearSelection();
    } else {
        SetCurSel(-1);
    }
}

bool ListBox::IsSelected(int index) const
{
    if (IsMultiSelect()) {
        QListWidgetItem* item = List()->item(index);
        return item && item->isSelected();
    }
    return index == GetCurSel();
}

int ListBox::FindItem(std::uint32_t data, bool bSelect)
{
    // Matches by CompareItemData, where 0 means equal, while FindItemData compares the numbers
    // themselves.
    const int i = FindLastItem(GetCount(), [&](int at) { return CompareItemData(data, GetItemData(at)) == 0; });
    if (i >= 0 && bSelect)
        SetCurSel(i);
    return i;
}

int ListBox::FindItemData(std::uint32_t data, bool bSelect)
{
    const int i = FindLastItem(GetCount(), [&](int at) { return GetItemData(at) == data; });
    if (i >= 0 && bSelect)
        SetCurSel(i);
    return i;
}

int ListBox::FindString(const QString& text, bool bExact, bool bSelect, int start)
{
    const int i = FindItemText(GetCount(), start, text, bExact, [&](int at) { return GetItemText(at); });
    if (i >= 0 && bSelect)
        SetCurSel(i);
    return i;
}

void ListBox::FillFromStringRange(unsigned firstId, int count, int select)
{
    List()->setUpdatesEnabled(false);
    ResetContent();
    // The data is the offset from firstId, which still identifies the string in a sorted list.
    for (int i = 0; i < count; ++i)
        AddItem(LoadResString(firstId + i), static_cast<std::uint32_t>(i), false);
    List()->setUpdatesEnabled(true);
    if (select >= 0)
        SetCurSel(select);
}

// Gives the row under the point, -1 outside the list, or -2 inside it but on no item, as in an
// empty list. QueryDrop and Drop build on the difference.
int ListBox::ItemFromPoint(QPoint screenPoint) const
{
    QListWidget* list = List();
    const QRect window(list->mapToGlobal(QPoint(0, 0)), list->size());
    if (!window.contains(screenPoint))
        return -1;
    if (list->count() == 0)
        return -2;
    QListWidgetItem* item = list->itemAt(list->viewport()->mapFromGlobal(screenPoint));
    return item ? list->row(item) : -2;
}

QRect ListBox::GetItemRect(int index) const
{
    index = index < 0 ? GetCurSel() : index;
    QListWidgetItem* item = index >= 0 ? List()->item(index) : nullptr;
    return item ? List()->visualItemRect(item) : QRect();
}

void ListBox::InvalidateItem(int index)
{
    List()->viewport()->update(GetItemRect(index));
}

QPoint ListBox::DragPoint() { return gDragPoint; }

std::intptr_t ListBox::SendToListThenParent(unsigned message)
{
    const unsigned id = Id();
    // The wrapper, the list widget and then the dialog are asked in turn, and the first nonzero
    // answer ends the search; 0 therefore means "not handled". Without an owning dialog object the
    // parent widget is asked last.
    if (const std::intptr_t answer = OnListMessage(message, id))
        return answer;
    if (const std::intptr_t answer = SendWinMessage(List(), message, id))
        return answer;
    QWidget* dialog = dynamic_cast<QWidget*>(CommandTarget::OwnerOf(List()));
    return SendWinMessage(dialog ? dialog : List()->parentWidget(), message, id);
}

bool ListBox::QueryDrop(QPoint screenPoint)
{
    gDragPoint = screenPoint;
    const int target = ItemFromPoint(screenPoint);
    if (target >= 0)
        return true;
    if (target == -2)   // inside, below the items: not for the last item moving down
        return !(m_reorder && GetCurSel() == GetCount() - 1);
    // Outside the list only the receivers of the message can tell whether the place takes the
    // item; no answer refuses it.
    return SendToListThenParent(kMsgDragQueryDrop) != 0;
}

void ListBox::Drop(QPoint screenPoint)
{
    gDragPoint = screenPoint;
    const int target = ItemFromPoint(screenPoint);
    if (target == -1) {
        SendToListThenParent(kMsgDragDrop);
        return;
    }
    if (!m_reorder)
        return;
    const int source = GetCurSel();
    const int count = GetCount();
    // Nothing would move: a sole item, no source, a drop on itself, or the last item dropped below
    // the items.
    if (count <= 1 || source < 0 || target == source || (target == -2 && source == count - 1))
        return;
    QListWidget* list = List();
    list->setUpdatesEnabled(false);
    QListWidgetItem* item;
    {
        const QSignalBlocker block(list);
        item = list->takeItem(source);
    }
    // The target row was found before the item was taken out, so the item ends at that row number.
    // In A B C D, A dropped on C gives B C A D, and D dropped on B gives A D B C. For -2 the count
    // is already the reduced one, which means the end.
    Insert(target == -2 ? list->count() : target, item, true);
    list->setUpdatesEnabled(true);
    SendToListThenParent(kMsgListItemMoved);
}

void ListBox::EndDrag(bool bRestore)
{
    // Override cursors form a stack in Qt, so each one set must be restored exactly once;
    // m_cursorSet sees to that when EndDrag is called again or without a drag.
    if (m_cursorSet && bRestore) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    m_pressed = false;
    m_dragging = false;
}

// Called before the dialog sees the notification. An unchanged row is sent on as a reselect and
// taken; a change updates both indexes first and then passes.
bool ListBox::OnChildNotify(unsigned code)
{
    if (code != kNotifySelChange)
        return false;
    const int selected = GetCurSel();
    if (selected == m_current) {
        NotifyParent(kNotifyListReselect, Widget());
        return true;
    }
    m_previous = m_current;
    m_current = selected;
    return false;
}

bool ListBox::eventFilter(QObject* watched, QEvent* event)
{
    QListWidget* list = List();
    if (!list)
        return false;
    if (watched == list && event->type() == QEvent::KeyPress && m_pressed) {
        // Ending the drag here clears m_pressed, so the button release that follows drops nothing.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            EndDrag(true);
        return true;   // no other keys during a drag
    }
    if (watched != list->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_dragOut || list->count() == 0)
            return false;
        // The item-sized square round the press: moving out of it starts the drag.
        const QPoint p = mouse->position().toPoint();
        QListWidgetItem* item = list->itemAt(p);
        // The square is one item high. A press at x 30 in a row with top 40 and height 16 gives x
        // 22 to 37 and y 40 to 55; near the left edge x starts at 0. Off the items, the first
        // row's height is used, centred on the press.
        const int h = item ? list->visualItemRect(item).height() : list->sizeHintForRow(0);
        const int top = item ? list->visualItemRect(item).top() : p.y() - h / 2;
        m_startArea = QRect(std::max(p.x() - h / 2, 0), top, h, h);
        m_pressed = true;
        m_dragging = false;
        return false;   // the list selects the pressed item first
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint p = mouse->position().toPoint();
        if (!m_dragging && !m_startArea.contains(p)) {
            m_dragging = true;
            // Pushed once at the start of the drag; later moves only exchange the shape of this
            // cursor, so one restore is enough.
            QApplication::setOverrideCursor(m_dropCursor);
            m_cursorSet = true;
        }
        if (m_dragging)
            QApplication::changeOverrideCursor(QueryDrop(list->viewport()->mapToGlobal(p)) ? m_dropCursor : m_noDropCursor);
        return true;   // the list's own mouse tracking ends with the press
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        // Saved because EndDrag clears it. The drag is ended before Drop, so that receivers of its
        // messages run with the normal cursor and no drag pending.
        const bool dragging = m_dragging;
        EndDrag(true);
        if (dragging) {
            const QPoint screen = list->viewport()->mapToGlobal(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (QueryDrop(screen))
                Drop(screen);
        }
        return false;
    }
    default:
        return false;
    }
}
