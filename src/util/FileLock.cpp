#include "util/FileLock.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>

namespace {

// A waiter blocks in the kernel rather than polling: the kernel wakes it the
// moment the lock is let go, where a polling waiter can miss every gap of a
// holder that takes the lock again at once (two programs reserving unique ids
// or writing settings in a loop) and fail after the timeout. The blocking
// wait is bounded by a one-shot timer aimed at this thread, whose signal has a
// handler that does nothing, so the wait ends with EINTR at the deadline.
int WakeSignal() { return SIGRTMIN + 5; }

void IgnoreWake(int) {}

void InstallWakeHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = IgnoreWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;   // no SA_RESTART: the wait must end
        ::sigaction(WakeSignal(), &action, nullptr);
    });
}

// Waits for the lock until the deadline; false with error set when it was not
// had (EAGAIN at the deadline).
bool WaitLock(int fd, const struct flock& request, std::chrono::steady_clock::time_point deadline, int& error)
{
    InstallWakeHandler();
    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = WakeSignal();
    event._sigev_un._tid = static_cast<pid_t>(::gettid());   // sigev_notify_thread_id: glibc names no macro for it
    timer_t timer {};
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
        error = errno;
        return false;
    }
    bool locked = false;
    for (;;) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            error = EAGAIN;
            break;
        }
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        struct itimerspec shot {};
        shot.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        shot.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        ::timer_settime(timer, 0, &shot, nullptr);
        struct flock lock = request;
        if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0) {
            locked = true;
            break;
        }
        error = errno;
        if (error != EINTR)
            break;   // interrupted: by the timer at the deadline, or by another signal before it
    }
    ::timer_delete(timer);
    return locked;
}

bool TryLock(int fd, short type, int& error)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;   // to the end, however long the file grows
    lock.l_pid = 0;   // required for open-file-description locks
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    error = errno;
    return false;
}

} // namespace

bool LockWholeFile(int fd, FileLockKind kind, std::chrono::milliseconds timeout)
{
    const short type = kind == FileLockKind::Exclusive ? F_WRLCK : F_RDLCK;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int error = 0;
    if (TryLock(fd, type, error))
        return true;
    const bool conflict = error == EAGAIN || error == EACCES || error == EINTR;
    if (!conflict || timeout <= std::chrono::milliseconds(0)) {
        errno = error;
        return false;
    }
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0;
    request.l_pid = 0;
    if (WaitLock(fd, request, deadline, error))
        return true;
    // A last try, as a holder may have let go just as the time ran out.
    if (TryLock(fd, type, error))
        return true;
    errno = error == EACCES ? EAGAIN : error;
    return false;
}

void UnlockWholeFile(int fd)
{
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

#include <QFile>

namespace {

bool MayClear(int error)
{
    switch (error) {
    case EAGAIN: case EINTR: case EMFILE: case ENFILE: case ENOMEM: case EBUSY: case ETXTBSY:
        return true;
    default:
        return false;
    }
}

// Opens the file and, when asked, waits up to wait for its lock.
int TryOpen(const QByteArray& name, int flags, std::optional<FileLockKind> lock, std::chrono::milliseconds wait,
            int& error)
{
    const int fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (lock) {
        // A descriptor open for reading only can hold only a shared lock.
        const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
        const FileLockKind kind = readOnly ? FileLockKind::Shared : *lock;
        if (!LockWholeFile(fd, kind, wait)) {
            error = errno == EACCES ? EAGAIN : errno;
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

} // namespace

int OpenFileRetrying(const QString& path, int flags, std::optional<FileLockKind> lock, int& error,
                     std::chrono::milliseconds timeout)
{
    const QByteArray name = QFile::encodeName(path);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool lastTry = false;
    for (;;) {
        error = 0;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int fd = TryOpen(name, flags, lock, std::max(left, std::chrono::milliseconds(0)), error);
        if (fd >= 0)
            return fd;
        if (!MayClear(error) || lastTry)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline)
            lastTry = true;
        else
            std::this_thread::sleep_for(kFileRetrySleep);
    }
}
