/*
 * Reads and appends to the word file at m_path. Nothing is cached: Add calls Load to look for
 * duplicates, so it sees what the file holds at that moment.
 */
#include "platform/spell/UserWordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QStringList UserWordList::Load() const
{
    QStringList words;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString word = in.readLine().trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

bool UserWordList::Add(const QString& word)
{
    QString clean = word.trimmed();
    // Load splits on lines, so a word holding a line break would come back as two.
    if (clean.isEmpty() || clean.contains(u'\n') || clean.contains(u'\r'))
        return false;
    // The comparison is case-sensitive, so "Paris" and "paris" are kept as separate entries.
    if (Load().contains(clean))
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QByteArray line = clean.toUtf8() + '\n';
    // write may only fill QFile's buffer; flush brings out an error such as a full disk before
    // success is reported.
    return file.write(line) == line.size() && file.flush();
}
