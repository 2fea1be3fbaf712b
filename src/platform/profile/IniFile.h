#pragma once
// One INI file on disk, shared with other programs of the user. Nothing is
// cached: every read parses the file as it stands. Every change takes an
// exclusive lock on the companion file "<name>.lock" (retried for two seconds),
// reads the file again under it, applies the change and replaces the file
// atomically (a temporary file renamed over it), so that a reader never sees a
// half-written file and concurrent writers lose nothing. A missing file reads
// as empty.
#include "platform/profile/IniDocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IniFile {
public:
    explicit IniFile(const QString& path) : m_path(path) {}

    const QString& FilePath() const { return m_path; }
    QString LockPath() const { return m_path + QStringLiteral(".lock"); }

    std::optional<QString> Read(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // Each answers false when the file could not be locked or written, or the
    // names cannot be stored; removing what is not there succeeds.
    bool Write(const QString& section, const QString& key, const QString& value);
    bool RemoveKey(const QString& section, const QString& key);
    bool RemoveSection(const QString& section);

    // The file as it stands now; empty when missing or unreadable.
    IniDocument Load() const;

private:
    // Runs change on the current text under the lock; change answers whether it
    // changed anything, and only then is the file written. With bRefusable a
    // false answer is a failure.
    bool Update(const std::function<bool(IniDocument&)>& change, bool bRefusable);

    QString m_path;
};
