#pragma once
// One INI file on disk, shared with other programs of the user. A read sees the
// file as it stands: the parsed text is kept only while the file's identity,
// size and modification time (in nanoseconds) stay the same, so that a change
// by another program is seen at the next read while an unchanged file is not
// parsed again. While the program counts its event loop's turns
// (IniReadTurns.h), the file is looked at once a turn: a change by another
// program is seen from the next turn on. Every change takes an exclusive lock on the companion file
// "<name>.lock" (retried for two seconds), reads the file again under it,
// applies the change and replaces the file atomically (a temporary file renamed
// over it), so that a reader never sees a half-written file and concurrent
// writers lose nothing. A path that is a symbolic link is locked and written
// as the file it leads to, so that writers through the link and through the
// file itself share one lock. A missing file reads as empty.
#include "platform/profile/IniDocument.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <sys/types.h>

class IniFile {
public:
    explicit IniFile(const QString& path) : m_path(path) {}

    const QString& FilePath() const { return m_path; }
    // The file the path leads to: symbolic links followed, the directory in its canonical form.
    QString ResolvedPath() const;
    QString LockPath() const { return ResolvedPath() + QStringLiteral(".lock"); }

    std::optional<QString> Read(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // Each answers false when the file could not be locked or written, or the
    // names cannot be stored; removing what is not there succeeds.
    bool Write(const QString& section, const QString& key, const QString& value);
    // The keys of one section in one change: all of them or (a name that
    // cannot be stored) none.
    bool WriteKeys(const QString& section, const std::vector<std::pair<QString, QString>>& keys);
    bool RemoveKey(const QString& section, const QString& key);
    bool RemoveSection(const QString& section);

    // The file as it stands now; empty when missing or unreadable.
    IniDocument Load() const { return Current(); }

    // How often this object has read and parsed the file.
    std::uint64_t ParseCount() const { return m_parseCount; }

private:
    // What tells one state of the file from another without reading it.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};
        bool operator==(const Stamp& other) const;
    };
    Stamp StampNow() const;
    // The parsed file, parsed again only when its stamp changed.
    const IniDocument& Current() const;
    // Reads and parses the file at the resolved path.
    IniDocument Parse(const QString& path) const;

    // Runs change on the current text under the lock; change answers whether it
    // changed anything, and only then is the file written. With bRefusable a
    // false answer is a failure.
    bool Update(const std::function<bool(IniDocument&)>& change, bool bRefusable);

    QString m_path;
    mutable std::optional<Stamp> m_stamp;   // of m_document; none before the first read
    mutable std::uint64_t m_stampTurn = 0;   // the turn m_stamp was taken or made in
    mutable IniDocument m_document;
    mutable std::uint64_t m_parseCount = 0;
};
