#pragma once
// The program's QApplication: every event is delivered through the dispatch
// guard, so that an abandoned operation ends only the handling of its event
// instead of unwinding through Qt's event loop.
#include <QApplication>

class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
