#pragma once
// The items of a user list in order, with an iteration position, a modified
// flag and the length of the stored text (every item and its TAB).
#include <QString>
#include <QStringList>

class UserItemList {
public:
    // The iteration, as the list's owners walk it.
    void First() { m_position = m_items.isEmpty() ? -1 : 0; }
    void Last() { m_position = static_cast<int>(m_items.size()) - 1; }
    void Next();
    bool IsValid() const { return m_position >= 0 && m_position < m_items.size(); }
    QString GetCurrent() const;

    void AddHead(const QString& text);
    void AddTail(const QString& text);
    void InsertAt(int index, const QString& text);
    void RemoveTail();
    // Removes the first item equal to the text ignoring the case of A to Z; false when none.
    bool RemoveItem(const QString& text);
    // The index of the first such item from start on, or -1.
    int FindNoCase(const QString& text, int start = 0) const;
    void RemoveAt(int index);
    void RemoveAll();

    int Count() const { return static_cast<int>(m_items.size()); }
    const QStringList& Items() const { return m_items; }
    int Total() const { return m_total; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool b) { m_modified = b; }

private:
    QStringList m_items;
    int m_position = -1;
    bool m_modified = false;
    int m_total = 0;
};
