#pragma once
// A full disk for the tests of failed writes and commits.
#include <sys/resource.h>

#include <csignal>

// Every write into a regular file fails while it lives, as on a full disk
// (the process's file size limit at 0; the signal of a write beyond it is
// ignored, so the write answers EFBIG).
class FilesRefuseWrites {
public:
    FilesRefuseWrites()
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit none = m_old;
        none.rlim_cur = 0;
        m_bOn = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FilesRefuseWrites()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FilesRefuseWrites(const FilesRefuseWrites&) = delete;
    FilesRefuseWrites& operator=(const FilesRefuseWrites&) = delete;
    bool IsOn() const { return m_bOn; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_bOn = false;
};
