#pragma once
// The data directory's lock between processes of the program: every running
// program holds it shared from its shared start-up to its shut-down; the
// maintenance switches take it exclusively, so that they never rebuild or
// delete files another process is using. An open-file-description lock on the
// hidden file .DATADIR.LCK, gone when the process ends.
#include <QString>

class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // At once, without waiting for another process. Busy: another process
    // holds it; Unavailable: the lock file cannot be made (a directory this
    // user may not write), so nobody can hold it.
    enum class Result { Locked, Busy, Unavailable };
    Result LockShared(const QString& directory);
    Result LockExclusive(const QString& directory);
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

    static QString LockFilePath(const QString& directory);

private:
    Result Lock(const QString& directory, bool bExclusive);
    int m_fd = -1;
};
