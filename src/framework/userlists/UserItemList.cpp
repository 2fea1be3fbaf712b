/*
 * Keeps an ordered list together with its iteration position, its modified flag and the length of
 * its stored text. Insertions and removals go through shared methods that update all of these
 * together, so the total needs no recount: items "ab" and "cde" give 3 + 4 = 7.
 */
#include "framework/userlists/UserItemList.h"

#include "util/ErrorReport.h"
#include "util/StringUtil.h"

namespace {

constexpr unsigned kFileUserList = 31;

} // namespace

void UserItemList::Next()
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFileUserList, 60), IsValid());
    // May step one past the last item; IsValid then turns false, which ends a walk.
    ++m_position;
}

QString UserItemList::GetCurrent() const
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFileUserList, 70), IsValid());
    return m_items.at(m_position);
}

void UserItemList::AddHead(const QString& text) { InsertAt(0, text); }

void UserItemList::AddTail(const QString& text) { InsertAt(Count(), text); }

void UserItemList::InsertAt(int index, const QString& text)
{
    m_items.insert(index, text);
    m_total += static_cast<int>(text.size()) + 1;
    // The new item becomes the current one, so inserting during a walk moves the walk there.
    m_position = index;
    m_modified = true;
}

void UserItemList::RemoveTail()
{
    if (m_total == 0 || m_items.isEmpty())
        return;
    RemoveAt(Count() - 1);
}

int UserItemList::FindNoCase(const QString& text, int start) const
{
    for (int i = std::max(start, 0); i < Count(); ++i) {
        if (EqualFoldAZ(m_items[i], text))
            return i;
    }
    return -1;
}

bool UserItemList::RemoveItem(const QString& text)
{
    m_modified = true;
    const int index = FindNoCase(text);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

void UserItemList::RemoveAt(int index)
{
    // The length has to be read before the item is gone.
    m_total -= static_cast<int>(m_items.at(index).size()) + 1;
    m_items.removeAt(index);
    // The index itself stays: with b current in a, b, c, removing b makes c current. If the index
    // now lies past the end, the position becomes invalid.
    if (m_position >= Count())
        m_position = -1;
    m_modified = true;
}

void UserItemList::RemoveAll()
{
    m_items.clear();
    m_total = 0;
    m_position = -1;
    m_modified = true;
}
