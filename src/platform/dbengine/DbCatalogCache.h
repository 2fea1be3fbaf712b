#pragma once
// The catalogs this process has read and checked, shared by every engine and
// connection of the process: a new connection on a table takes the catalog
// read by an earlier one instead of reading and checking it again (five
// statements, a row per field, the names' check), as long as the table's
// file is proved the same as when the catalog was read:
// - the same file, untouched: device, inode, size and the times of its last
//   change and status change as they were (a table deleted and made anew, or
//   a file copied over it, is another file), the catalog read more than a
//   file system clock step after that last change (times step with the
//   kernel's tick, so a change right after the read could keep the time the
//   file had), on a local file system (a network one shows another
//   machine's change late, and its times are another clock's);
// - the same schema: PRAGMA schema_version, read in the read transaction in
//   which the new connection then reads its first snapshot, as when the
//   catalog was read. Every change of the catalog this engine makes (an
//   index added or dropped, the count's triggers made) changes the schema,
//   and a schema change by another process sits in the write-ahead log
//   until a checkpoint changes the file: the version is what finds it.
// The same proof as the idle connections' (DbConnectionPool.h). With it an
// entry may also keep that the table's extreme rowids were found in range
// (the check that finds a foreign or damaged writer's row at open), read in
// a read transaction that saw the file alone (the log empty): a new
// connection that finds the file so and its own log empty reads the same
// rows. An entry is
// dropped before anything this process does to the table's files; at most
// kMaxEntries are kept, the least recently used dropped first.
#include "platform/dbengine/DbCatalog.h"
#include "util/FileStamp.h"

#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <mutex>
#include <vector>

class DbCatalogCache {
public:
    // What tells one state of a table's file from another without reading it.
    using Stamp = FileStamp;

    static constexpr std::size_t kMaxEntries = 16;

    // The cache of the process.
    static DbCatalogCache& Shared();

    // The file as it stands now; false when it cannot be looked at.
    static bool StampOf(const QString& path, Stamp& stamp);

    // The catalog read from the file of that stamp at that schema version
    // into catalog; false (catalog untouched) when none is kept.
    // endsChecked: whether the extreme rowids of that file were found in range.
    bool Find(const QString& path, const Stamp& stamp, std::int64_t schemaVersion, DbCatalog& catalog,
              bool* endsChecked = nullptr);
    // Keeps a catalog just read and checked from the file of that stamp (taken
    // inside the read transaction that read it), when the file may be trusted
    // to show a later change in its stamp.
    void Keep(const QString& path, const Stamp& stamp, std::int64_t schemaVersion, const DbCatalog& catalog);
    // Notes that the extreme rowids of the file of that stamp and schema
    // were found in range, read with the log empty; nothing without its entry.
    void KeepEndsChecked(const QString& path, const Stamp& stamp, std::int64_t schemaVersion);
    // Whether the table's log holds nothing (empty or no log file): a read
    // transaction that finds it so reads the table's file alone.
    static bool LogEmpty(const QString& path);
    // Drops the table's catalog, before this process changes its files.
    void Forget(const QString& path);
    // Whether a catalog of the table is kept.
    bool Holds(const QString& path) const;

private:
    struct Entry {
        QString path;
        Stamp stamp;
        std::int64_t schemaVersion = -1;
        DbCatalog catalog;
        bool endsChecked = false;
    };
    mutable std::mutex m_mutex;        // engines of several threads share it
    std::vector<Entry> m_entries;      // the most recently used last
};
