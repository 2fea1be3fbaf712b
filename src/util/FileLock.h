#pragma once
// Locks between processes on open files: open-file-description locks
// (F_OFD_SETLK), which belong to the open file rather than to the process, so
// that two opens in one process exclude each other as two programs do. A
// conflicting lock is waited for in the kernel until the deadline (a waiter
// that polled could miss every gap of a holder that takes the lock again at
// once); the lock goes with the last close of the descriptor. The retries wait for real
// time, so they run on the steady clock and never on the clock seam: a test's
// clock that stands still would make them wait for ever.
#include <chrono>

// How long an open or a lock is retried before it counts as failed.
inline constexpr std::chrono::milliseconds kFileRetryTime{2000};
// The pause between two tries of an open that may clear (a lock is waited
// for in the kernel instead).
inline constexpr std::chrono::milliseconds kFileRetrySleep{20};

enum class FileLockKind {
    Shared,      // a read lock: others may read, none may hold an exclusive lock
    Exclusive,   // a write lock: nobody else may lock
};

// Locks the whole file; true when locked. Another process's conflicting lock
// is waited for until the timeout; other failures answer false at once. The
// wait is ended by a timer signal (SIGRTMIN + 5, whose handler does nothing).
bool LockWholeFile(int fd, FileLockKind kind, std::chrono::milliseconds timeout = kFileRetryTime);
// Releases the lock early; closing the descriptor does the same.
void UnlockWholeFile(int fd);

#include <QString>

#include <optional>

// Opens the file with open(2) flags (O_CLOEXEC is added) and, when lock is
// given, locks it whole. A conflicting lock is waited for; other failures
// that may clear (too many open files, an interrupted call) are retried with
// short sleeps until the timeout and once more after it; others (no such file, no permission) fail at
// once. Answers the descriptor, or -1 with the errno of the last try in error.
int OpenFileRetrying(const QString& path, int flags, std::optional<FileLockKind> lock, int& error,
                     std::chrono::milliseconds timeout = kFileRetryTime);
