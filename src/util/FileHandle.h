#pragma once
// One open file, owned: closed by Close or the destructor. Opens are retried
// for two seconds, which rides out another program holding the file; the
// sharing modes are kept by whole-file locks that every program of ours
// honours (exclusive and deny-read take an exclusive lock, deny-write a shared
// one, compatible and deny-none none).
#include <QString>

#include <cstdint>

// Open styles, by the values the program has always used.
enum : unsigned {
    OF_READ = 0x0000, OF_WRITE = 0x0001, OF_READWRITE = 0x0002,
    OF_SHARE_COMPAT = 0x0000, OF_SHARE_EXCLUSIVE = 0x0010, OF_SHARE_DENY_WRITE = 0x0020,
    OF_SHARE_DENY_READ = 0x0030, OF_SHARE_DENY_NONE = 0x0040,
    OF_CREATE = 0x1000,   // creates the file, or empties it when it exists
    OF_ACCESSMASK = 0x0003, OF_SHAREMASK = 0x0070,
};

class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // True when open. On failure false without bReport; with it the
    // internal-error report (does not return).
    bool Open(const QString& path, unsigned style, bool bReport);
    // False when it was not open.
    bool Close();
    bool IsOpen() const { return m_fd != -1; }
    // The descriptor; an internal error when closed.
    int GetHandle() const;

    // The count of bytes read (up to count; fewer at the end of the file, -1 on error).
    std::int64_t Read(void* buffer, std::int64_t count);
    // True when all count bytes were written.
    bool Write(const void* buffer, std::int64_t count);
    // origin 0 the start, 1 the current position, 2 the end; false when the seek failed.
    bool Seek(std::int64_t offset, int origin);
    bool Rewind() { return Seek(0, 0); }
    // The length in bytes; the position is kept. -1 on error.
    std::int64_t GetLength();

private:
    int m_fd = -1;
};
