// Linked into a program measured by bench_startup: when the program's main
// window has painted its first frame, the time (CLOCK_MONOTONIC, in
// nanoseconds, eight bytes) goes to the descriptor STARTUP_PROBE_FD names,
// and the program is asked to quit as a user would, so that its shut-down
// runs as ever: a turn of the event loop later, so that what the program
// left for just after its first frame (a first start's shared tables) runs
// first and the home is the one a start leaves. A program started without
// the variable runs untouched.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

class FirstFrameProbe final : public QObject {
public:
    explicit FirstFrameProbe(int fd) : m_fd(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (qobject_cast<QMainWindow*>(window) && window->isVisible()) {
                m_done = true;
                // After the paint and the flush of the frame it belongs to.
                QTimer::singleShot(0, this, [this] { Report(); });
            }
        }
        return false;
    }

private:
    // Out of line, so that a profiler can cut its record here
    // (callgrind --dump-before='*FirstFrameProbe::Report*').
    __attribute__((noinline)) void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t ns = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
        if (::write(m_fd, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns))
            std::_Exit(3);
        ::close(m_fd);
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }

    int m_fd;
    bool m_done = false;
};

void InstallProbe()
{
    const QByteArray fd = qgetenv("STARTUP_PROBE_FD");
    if (fd.isEmpty())
        return;
    auto* probe = new FirstFrameProbe(fd.toInt());
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
