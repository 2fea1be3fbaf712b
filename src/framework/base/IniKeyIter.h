#pragma once
// Walks the key names of one section of the private INI file or of win.ini,
// in the file's order. Only the names that fit into 2047 characters (each
// name and its terminator) are visited, as the program always did.
#include <QString>
#include <QStringList>

class IniKeyIter {
public:
    static constexpr int kBufferChars = 2047;

    IniKeyIter(const QString& section, bool bWinIni);

    void Reset();
    bool IsValid() const { return m_position >= 0 && m_position < m_keys.size() && !m_keys[m_position].isEmpty(); }
    void Next();
    QString GetKey() const;

private:
    QString m_section;
    bool m_winIni;
    QStringList m_keys;
    bool m_read = false;
    int m_position = -1;
};
