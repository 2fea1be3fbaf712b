/*
 * Wraps a combo box of a dialog, keeps track of its selection and fills it from resource strings
 * or a named user list. Binding ends in AttachCombo, which must have run before items are added or
 * removed. User actions arrive through OnChildNotify, which updates the selection or completes
 * typed text before the dialog hears of them. Changes made by code block the combo's signals and
 * bring m_current up to date themselves, since the next pick is compared with it.
 */
#include "framework/controls/ComboBox.h"

#include "framework/base/ControlId.h"
#include "framework/controls/DialogTemplate.h"
#include "framework/controls/ListBoxSearch.h"
#include "framework/base/NotifyCodes.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr unsigned kFileCombo = 33;
constexpr int kNoTextLimit = 32767;   // QLineEdit's own limit, and a template's "none"

// Redrawing off while a combo is refilled.
class ComboRedrawOff {
public:
    explicit ComboRedrawOff(QWidget* widget) : m_widget(widget) { m_widget->setUpdatesEnabled(false); }
    ~ComboRedrawOff() { m_widget->setUpdatesEnabled(true); m_widget->update(); }
    ComboRedrawOff(const ComboRedrawOff&) = delete;
    ComboRedrawOff& operator=(const ComboRedrawOff&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

ComboBox::ComboBox() = default;
ComboBox::~ComboBox() = default;   // the user list saves itself when it was changed

void ComboBox::Attach(QWidget* dialog, unsigned id, const QString& userList)
{
    auto* combo = qobject_cast<QComboBox*>(AttachById(dialog, id, "ComboBox", 120));
    if (!combo)
        ReportError(MakeErrorCode(kLibFramework, kFileCombo, 122), "ComboBox %u is not in dialog.", id);
    AttachCombo(combo, userList);
}

void ComboBox::AttachWithListId(QWidget* dialog, unsigned id, unsigned userListNameId)
{
    Attach(dialog, id);
    SetUserListId(userListNameId);
}

void ComboBox::AttachWithStringRange(QWidget* dialog, unsigned id, unsigned firstId, int count)
{
    Attach(dialog, id);
    FillFromStringRange(firstId, count, 0);
}

void ComboBox::AttachCombo(QComboBox* combo, const QString& userList)
{
    AttachWidget(combo);
    // Installed after AttachWidget, because binding the same combo again passes through Detach,
    // which removes this filter.
    combo->installEventFilter(this);
    // An edit whose limit reads 32767 is cut to 25 characters, while a template limit of 40 stays
    // 40.
    if (QLineEdit* edit = combo->lineEdit()) {
        // A dialog template's own limit stands; the fixed one is for combos without one.
        if (edit->maxLength() == kNoTextLimit)
            edit->setMaxLength(kTextLimit);
        edit->installEventFilter(this);
    }
    m_current = combo->currentIndex();
    SetUserList(userList);
}

// The parent owns the new combo. setEditable comes first, since the wiring and AttachCombo look
// for the line edit once and would miss one made later.
QComboBox* ComboBox::Create(QWidget* parent, unsigned id, bool bEditable, const QString& userList)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(bEditable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    SetControlId(combo, id);
    WireComboNotifications(combo);
    AttachCombo(combo, userList);
    return combo;
}

bool ComboBox::IsSorted() const { return Combo() && Combo()->property("sorted").toBool(); }

int ComboBox::GetCount() const { return Combo() ? Combo()->count() : 0; }

int ComboBox::GetCurSel() const { return Combo() ? Combo()->currentIndex() : -1; }

QString ComboBox::GetEditText() const { return Combo() ? Combo()->currentText() : QString(); }

int ComboBox::AddItem(const QString& text, std::uint32_t itemData, bool bSelect)
{
    int index = GetCount();
    if (IsSorted()) {
        // Sorted combos keep their items in order without regard to case.
        index = 0;
        // Equal texts go after those already there, and the scan relies on the items being in
        // order: "banana" added to "Apple", "Cherry" stops at index 1.
        while (index < GetCount() && Combo()->itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertItem(index, text, itemData, bSelect);
}

int ComboBox::InsertItem(int index, const QString& text, std::uint32_t itemData, bool bSelect)
{
    QComboBox* combo = Combo();
    if (index < 0 || index > combo->count())
        index = combo->count();
    // Kept because inserting or changing the current index can overwrite what stands in the edit.
    const QString editText = combo->isEditable() ? combo->currentText() : QString();
    const bool noneSelected = combo->currentIndex() < 0;
    {
        const QSignalBlocker block(combo);
        combo->insertItem(index, text, itemData);   // the selected item stays selected
        if (!bSelect && noneSelected)
            combo->setCurrentIndex(-1);   // the first item of an empty combo is not chosen by itself
        if (combo->isEditable() && !bSelect)
            combo->setEditText(editText);
    }
    // Inserting above the selected item moves it down, say from 2 to 3; with a stale m_current,
    // picking it again would pass for a new selection.
    m_current = combo->currentIndex();
    if (bSelect)
        SetCurSel(index);
    return index;
}

// Records the old selection for GetPrevSel. The index is stored as given, so it has to be -1 or an
// existing row.
void ComboBox::SetCurSel(int index)
{
    m_previous = m_current;
    m_current = index;
    const QSignalBlocker block(Combo());
    Combo()->setCurrentIndex(index);
}

void ComboBox::DeleteItem(int index)
{
    QComboBox* combo = Combo();
    if (combo->count() == 0)
        return;
    index = ResolveIndex(index);
    if (index < 0)
        return;
    const int selected = combo->currentIndex();
    {
        const QSignalBlocker block(combo);
        combo->removeItem(index);
        if (selected >= 0) {
            // Keeps the same item selected, or a neighbour when it is the one deleted. With four
            // items and 3 selected, deleting 1 gives 2, and deleting 3 is cut to 2. Deleting a
            // sole item gives -1.
            int keep = selected > index ? selected - 1 : selected;
            if (keep >= combo->count())
                keep = combo->count() - 1;
            combo->setCurrentIndex(keep);
        }
    }
    m_current = combo->currentIndex();
}

void ComboBox::SetItemText(const QString& text, int index, bool bSorted)
{
    index = ResolveIndex(index);
    if (index < 0)
        return;
    // Selection and data are read before DeleteItem, which removes the one and may move the other.
    const bool selected = index == GetCurSel();
    const std::uint32_t data = GetItemData(index);
    DeleteItem(index);
    if (bSorted)
        AddItem(text, data, selected);
    else
        InsertItem(index, text, data, selected);
}

void ComboBox::ResetContent()
{
    const QSignalBlocker block(Combo());
    Combo()->clear();
    m_current = -1;
}

std::uint32_t ComboBox::GetItemData(int index) const
{
    index = ResolveIndex(index);
    return index < 0 ? 0 : Combo()->itemData(index).toUInt();
}

QString ComboBox::GetItemText(int index) const
{
    index = ResolveIndex(index);
    return index < 0 ? QString() : Combo()->itemText(index);
}

int ComboBox::FindItemData(std::uint32_t data, bool bSelect)
{
    const int i = FindLastItem(GetCount(), [&](int at) { return Combo()->itemData(at).toUInt() == data; });
    if (i >= 0 && bSelect)
        SetCurSel(i);
    return i;
}

int ComboBox::FindString(const QString& text, bool bExact, bool bSelect, int start)
{
    const int i = FindItemText(GetCount(), start, text, bExact, [&](int at) { return Combo()->itemText(at); });
    if (i >= 0 && bSelect)
        SetCurSel(i);
    return i;
}

void ComboBox::FillFromStringRange(unsigned firstId, int count, int select)
{
    {
        const ComboRedrawOff redraw(Combo());
        ResetContent();
        // The data is the offset from firstId, so it still tells which string an item holds after
        // sorting has moved it.
        for (int i = 0; i < count; ++i)
            AddItem(LoadResString(firstId + i), static_cast<std::uint32_t>(i), false);
    }
    if (select >= 0)
        SetCurSel(select);
}

void ComboBox::SetUserListId(unsigned nameId)
{
    if (nameId)
        SetUserList(LoadResString(nameId));
}

// A null name means no user list and leaves the combo as it is; otherwise the items are replaced
// by the list's.
void ComboBox::SetUserList(const QString& name)
{
    if (name.isNull())
        return;
    if (m_userList)
        m_userList->SwitchTo(name);
    else
        m_userList = std::make_unique<NamedUserList>(name);
    FillFromUserList();
}

void ComboBox::RequireList(unsigned line) const
{
    if (!m_userList)
        ReportError(MakeErrorCode(kLibFramework, kFileCombo, line), "poItemIter");
}

void ComboBox::FillFromUserList()
{
    RequireList(300);
    {
        const ComboRedrawOff redraw(Combo());
        ResetContent();
        // InsertItem at the end, not AddItem, so that the user list's own order is shown even in a
        // sorted combo.
        for (const QString& item : m_userList->Items().Items())
            InsertItem(GetCount(), item, 0, false);
    }
    if (GetCount() > 0)
        SetCurSel(0);
}

void ComboBox::RenameUserList(const QString& name)
{
    RequireList(320);
    m_userList->Rename(name);
}

void ComboBox::LearnTypedText()
{
    RequireList(340);
    QString text = GetEditText();
    TrimString(text);
    text = NamedUserList::CleanItem(text);
    if (text.isEmpty())
        return;
    const int found = FindString(text, true, false, -1);
    const QString foundText = found >= 0 ? Combo()->itemText(found) : QString();
    UserItemList& items = m_userList->Items();

    if (IsSorted()) {
        if (found >= 0 && foundText == text)
            return;
        // Only a list that can take the new text gives up the old spelling.
        const int old = found >= 0 ? items.FindNoCase(foundText) : -1;
        const QString oldText = old >= 0 ? items.Items().at(old) : QString();
        if (old >= 0)
            items.RemoveAt(old);
        // When the list refuses the text, the old entry goes back to its former index. The combo
        // itself is changed only after the list has accepted, so the two do not drift apart.
        if (m_userList->AddItem(text, false) < 0) {
            if (old >= 0)
                items.InsertAt(old, oldText);
            return;
        }
        if (found >= 0)
            DeleteItem(found);
        AddItem(text, 0, true);
        return;
    }

    // Unsorted combos put the learned text on top. With Rome, Oslo, Bonn and "Oslo" typed, found
    // is 1: that line is deleted and "Oslo" goes in at 0, giving Oslo, Rome, Bonn.
    if (found == 0 && foundText == text)
        return;
    if (found >= 0)
        DeleteItem(found);
    const int result = m_userList->AddItem(text, true);
    if (result < 2) {
        InsertItem(0, text, 0, true);
    } else {
        FillFromUserList();
    }
}

// A pick of the item already selected is taken here and sent on as the reselect code. A real
// change returns false after both indexes are updated, so the dialog can already ask GetPrevSel.
bool ComboBox::OnChildNotify(unsigned code)
{
    switch (code) {
    case kNotifySelChange: {
        const int selected = GetCurSel();
        if (selected == m_current) {
            NotifyParent(kNotifyComboReselect, Widget());
            return true;
        }
        m_previous = m_current;
        m_current = selected;
        return false;
    }
    case kNotifyComboEditChange:
        TypeAhead();
        return false;
    default:
        return false;
    }
}

void ComboBox::TypeAhead()
{
    QComboBox* combo = Combo();
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return;
    const QString text = edit->text().left(256);
    if (text.isEmpty()) {
        m_typed.clear();
        return;
    }
    // Completes only when the text has grown. With "Berlin" as an item, typing "Be" shows "Berlin"
    // with the last four letters selected. Backspace removes those, the length is 2 again and
    // nothing is filled in, so deleting works.
    if (text.size() > m_typed.size() && text.compare(m_typed, Qt::CaseInsensitive) != 0) {
        const int found = FindString(text, false, false, -1);
        if (found >= 0) {
            const QString item = combo->itemText(found);
            // Unsorted combos keep the case the user typed.
            const QString shown = IsSorted() ? item : text + item.mid(text.size());
            const QSignalBlocker block(edit);
            edit->setText(shown);
            edit->setSelection(static_cast<int>(text.size()), static_cast<int>(shown.size() - text.size()));
        }
    }
    // Remembers the typed part without the completion, so that the next key counts as growth.
    m_typed = text;
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Each visit to the field starts afresh; otherwise an entry shorter than the last one would
    // not be completed.
    if (event->type() == QEvent::FocusIn)
        m_typed.clear();
    return false;
}
