#pragma once
// Counter files: a file of 4 bytes, the next free number as an unsigned 32-bit
// little-endian value, that hands out blocks of numbers to every program
// sharing the directory. A missing or empty file means the numbering has not
// started; a missing file is made whole (written, synced, then linked into
// place), so that a death or a full disk never leaves it empty. The file is
// locked exclusively from its read to its write, so that no two callers ever
// get the same block.
#include "util/Seam.h"

#include <QString>

#include <cstdint>

// Hands out the block value .. value + amount - 1. value comes back as the
// file's number, or stays as it came in when the numbering starts now; the
// file then holds value + amount. False when the file could not be opened,
// read or written, or is damaged (1 to 3 bytes long): then no number is handed
// out. With bReport a failure is the internal-error report instead.
//
// The new number is on disk before the call answers, unless the caller defers
// that with CounterSync::Deferred: a caller whose records only become durable
// at the end of a transaction calls SyncCounterFile once before it commits.
// Other programs see the new number at once either way.
enum class CounterSync { Now, Deferred };
bool AddToCounterFile(const QString& path, std::uint32_t& value, std::uint32_t amount, bool bReport,
                      CounterSync sync = CounterSync::Now);

// Puts the counter file's number on disk; false when that failed.
bool SyncCounterFile(const QString& path);

// Replaces a damaged counter file (shorter than 4 bytes) by one holding next,
// made whole under a temporary name and renamed over it while it is locked;
// a file that is sound by the time the lock is had is left alone. False when
// that failed.
bool ReplaceCounterFile(const QString& path, std::uint32_t next);

// The moment a new counter file is written and synced under its temporary
// name and has not yet taken its own: where a death must leave no file
// shorter than its number. Tests stop a process there; by default the making
// goes on at once.
class CounterFileSteps {
public:
    virtual ~CounterFileSteps() = default;
    virtual void BeforeNaming(const QString& path) = 0;
};

template <> CounterFileSteps& Seam<CounterFileSteps>::Default();
