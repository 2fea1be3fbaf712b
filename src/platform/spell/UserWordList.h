#pragma once
// The words a user added to the dictionary, kept in a file of ours: UTF-8,
// one word a line. Words are appended as they are added, so nothing is lost
// when the program ends abruptly.
#include <QString>
#include <QStringList>

class UserWordList {
public:
    explicit UserWordList(QString path) : m_path(std::move(path)) {}

    // The words in the file; none when it does not exist yet.
    QStringList Load() const;
    // Appends the word (creating the file and its directory); false when it
    // could not be written. A word already there is not written again.
    bool Add(const QString& word);
    QString Path() const { return m_path; }

private:
    QString m_path;
};
