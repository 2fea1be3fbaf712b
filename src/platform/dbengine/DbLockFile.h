#pragma once
// The engine's locks on a table's companion NAME.LCK: open-file-description
// locks (F_OFD_SETLK) on one byte per purpose, so that they belong to the one
// descriptor (one cursor), conflict between cursors of one process as between
// processes, and vanish when the descriptor closes (or ReleaseAll drops them
// from a descriptor kept for the table's next open) or its process dies.
//   byte 0      the share: shared by every open cursor, exclusive for an
//               exclusive open and for delete, rename, empty and re-create
//   byte 1      table locks: exclusive = write lock, shared = read lock;
//               a write of a cursor without a table lock holds it shared
//               for the moment of the write
//   byte 2      the setup: exclusive while a table is created or given
//               what it lacks (DbSetupLock)
//   2^20 + row  the record lock of that row
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <cstdint>

class DbWaitDeadline;

class DbLockFile {
public:
    enum class Kind { None, Shared, Exclusive };

    DbLockFile() = default;
    ~DbLockFile() { Close(); }
    DbLockFile(const DbLockFile&) = delete;
    DbLockFile& operator=(const DbLockFile&) = delete;
    // The descriptor with its locks goes over; the source is closed.
    DbLockFile(DbLockFile&& other) noexcept;
    DbLockFile& operator=(DbLockFile&& other) noexcept;

    // Opens (creating when missing) the lock file; false with errno set.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // Whether the open file is still the one the path names (a delete or a
    // rename in between leaves a lock on a file nobody else will look at).
    bool StillNamed(const QString& path) const;
    // Drops every lock of this descriptor and keeps it open; false when that
    // failed (then only closing it is sure to drop them).
    bool ReleaseAll();

    // Sets this descriptor's lock on the byte (None releases it). Retries a
    // conflict with another descriptor's lock while the call's wait allows
    // (none: once). Answers false on conflict or failure.
    bool SetLock(std::int64_t byte, Kind kind, DbWaitDeadline* wait = nullptr);
    // The same with a wait of its own, untold (DbLockWait), of the timeout.
    bool SetLock(std::int64_t byte, Kind kind, std::chrono::milliseconds timeout);
    // Whether another descriptor holds a lock on the byte that conflicts with
    // the kind asked for.
    bool OthersHold(std::int64_t byte, Kind kind) const;

    static constexpr std::int64_t kShareByte = 0;
    static constexpr std::int64_t kTableByte = 1;
    static constexpr std::int64_t kSetupByte = 2;
    static constexpr std::int64_t kRecordBase = std::int64_t{1} << 20;
    // The rowids the engine hands out, and so the only ones with a record
    // lock: 1 and up, below a bound that keeps 2^20 + row far from overflow.
    static constexpr std::int64_t kMaxRecordRow = std::int64_t{1} << 48;
    static constexpr bool IsRecordRow(std::int64_t row) { return row >= 1 && row <= kMaxRecordRow; }
    static constexpr std::int64_t RecordByte(std::int64_t row) { return kRecordBase + row; }

private:
    int m_fd = -1;
    // The open file, looked at once at the open.
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
