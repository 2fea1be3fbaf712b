#pragma once
// A buffered text file, opened with the same two-second retry as FileHandle.
// Lines are UTF-8; the QFile is there for callers that need the bytes.
#include <QFile>
#include <QString>

class TextFile {
public:
    TextFile() = default;
    ~TextFile() { Close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens with QIODevice flags (ReadOnly, WriteOnly, ReadWrite, Append,
    // Truncate, Text, NewOnly, ExistingOnly). On failure false without
    // bReport; with it the internal-error report (does not return).
    bool OpenWithRetry(const QString& path, QIODevice::OpenMode mode, bool bReport);
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }

    // The next line without its line end; false at the end of the file.
    bool ReadString(QString& line);
    // Writes the text as it stands; false when not all of it was written.
    bool WriteString(const QString& text);

    QFile& File() { return m_file; }

private:
    QFile m_file;
};
