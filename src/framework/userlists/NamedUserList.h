#pragma once
// A user list held in memory while a combo box or the user-list dialog works
// with it: loaded from its stored text when made, kept within about 1250
// characters by dropping the oldest items, saved when destroyed or switched
// after a change. New items go to the head.
#include "framework/userlists/UserItemList.h"

class NamedUserList {
public:
    static constexpr int kBudget = 1250;
    static constexpr QChar kDelimiter = u'\t';

    explicit NamedUserList(const QString& name);
    ~NamedUserList();
    NamedUserList(const NamedUserList&) = delete;
    NamedUserList& operator=(const NamedUserList&) = delete;

    void First() { m_items.First(); }
    void Next() { m_items.Next(); }
    bool IsValid() const { return m_items.IsValid(); }
    QString GetCurrent() const { return m_items.GetCurrent(); }

    // Adds the text at the head. With bMoveToTop an equal item is removed first
    // and old items drop from the tail to make room: the answer is 1 + the
    // number dropped. Without it a full list refuses (-1) and others answer 0.
    int AddItem(const QString& text, bool bMoveToTop);
    bool RemoveItem(const QString& text) { return m_items.RemoveItem(text); }
    void RemoveAll() { m_items.RemoveAll(); }
    // Whether AddItem (text, FALSE) would take the text.
    bool WouldAccept() const { return m_items.Total() + 1 <= kBudget; }

    void SwitchTo(const QString& name);
    void Rename(const QString& name);
    bool IsModified() const { return m_items.IsModified(); }
    void SetModified(bool b) { m_items.SetModified(b); }
    QString GetName() const { return m_name; }
    UserItemList& Items() { return m_items; }

    // The stored form: every item followed by TAB.
    QString StoredText() const;
    // A TAB in an item would split it in two when the list is read again.
    static QString CleanItem(const QString& text);

    bool Save();

private:
    void Load();

    QString m_name;
    UserItemList m_items;
};
