#include "ViewHost.h"

#include "framework/mdi/ApplicationStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// Notes each watched widget that is painted.
class PaintSpy : public QObject {
public:
    std::set<QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
};

}   // namespace

ViewHost::ViewHost(QSize size)
{
    ApplicationStyle::Install();   // the program's style, before the window is polished
    m_widget.resize(size);
    m_widget.show();
    // Up to ten seconds: on a loaded machine, or under a profiler, the
    // window's first exposure can take well over one.
    QElapsedTimer waited;
    waited.start();
    while (!(m_widget.windowHandle() && m_widget.windowHandle()->isExposed()) && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    if (!m_widget.windowHandle() || !m_widget.windowHandle()->isExposed()) {
        std::fprintf(stderr, "The host window was never exposed\n");
        std::abort();
    }
    QApplication::processEvents();
}

void ViewHost::Paint()
{
    // What the window's update request does when the event loop delivers it:
    // every widget marked dirty (the shown view and each of its parts) painted.
    QApplication::sendPostedEvents();
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(&m_widget, &request);
}

bool ViewHost::PaintsEvery(const std::function<bool(const QWidget&)>& pick)
{
    PaintSpy spy;
    std::set<QObject*> watched;
    for (QWidget* child : m_widget.findChildren<QWidget*>()) {
        if (child->isVisible() && pick(*child)) {
            child->installEventFilter(&spy);
            watched.insert(child);
        }
    }
    Paint();
    for (QObject* child : watched)
        child->removeEventFilter(&spy);
    return !watched.empty() && spy.painted == watched;
}
