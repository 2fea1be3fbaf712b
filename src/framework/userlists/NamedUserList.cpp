/*
 * Loads a named list from the store, lets it be edited in memory and writes it back when it was
 * modified. The store is reached through a Seam, whose default has no lists and refuses to save.
 * Stored text is split at each TAB on loading and joined again on saving, so items are cleaned of
 * TABs when added.
 */
#include "framework/userlists/NamedUserList.h"

#include "framework/userlists/UserListStore.h"

namespace {

class NoUserListStore final : public UserListStore {
public:
    std::optional<QString> GetUserListText(const QString&) override { return std::nullopt; }
    bool SetUserListText(const QString&, const QString&) override { return false; }
};

} // namespace

template <>
UserListStore& Seam<UserListStore>::Default()
{
    static NoUserListStore none;
    return none;
}

NamedUserList::NamedUserList(const QString& name) : m_name(name) { Load(); }

NamedUserList::~NamedUserList()
{
    if (IsModified())
        Save();
}

void NamedUserList::Load()
{
    QString text(kDelimiter);   // a missing list reads as a single TAB
    if (const std::optional<QString> stored = Seam<UserListStore>::Get().GetUserListText(m_name))
        text = *stored;
    for (const QString& piece : text.split(kDelimiter, Qt::SkipEmptyParts))
        m_items.AddTail(piece);
    // Adding the items moved the position and set the modified flag. Both are reset only after the
    // loop, or a list merely read would be saved again.
    m_items.First();
    m_items.SetModified(false);
}

QString NamedUserList::StoredText() const
{
    QString text;
    for (const QString& item : m_items.Items())
        text += item + kDelimiter;
    return text;
}

bool NamedUserList::Save()
{
    if (!IsModified())
        return true;
    m_items.SetModified(false);
    return Seam<UserListStore>::Get().SetUserListText(m_name, StoredText());
}

QString NamedUserList::CleanItem(const QString& text)
{
    QString clean = text;
    clean.replace(kDelimiter, u' ');
    return clean;
}

int NamedUserList::AddItem(const QString& rawText, bool bMoveToTop)
{
    // Cleaned first, so that the search for an equal item compares the text in the form it is
    // stored in.
    const QString text = CleanItem(rawText);
    int result = 0;
    if (bMoveToTop) {
        m_items.RemoveItem(text);
        result = 1;
    }
    // The total counts a TAB per item: at 1249 there is still room, at 1250 the list is full.
    if (m_items.Total() + 1 > kBudget) {
        if (!bMoveToTop)
            return -1;
        // For a 9-character text, items drop from the tail until the total is at most 1239. The
        // count test ends the loop when nothing is left to drop.
        while (m_items.Count() > 0 && m_items.Total() + (text.size() + 1) + 1 > kBudget) {
            m_items.RemoveTail();
            ++result;
        }
    }
    m_items.AddHead(text);
    return result;
}

void NamedUserList::SwitchTo(const QString& name)
{
    // Must come before the name changes, or the old items would be saved under the new name.
    if (IsModified())
        Save();
    m_items.RemoveAll();
    m_name = name;
    Load();
}

void NamedUserList::Rename(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    // Nothing is stored yet; the flag makes the next Save write the items under the new name.
    m_items.SetModified(true);
}
