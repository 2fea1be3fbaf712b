#pragma once
// The Calendar window a sub-view stands in while a figure is taken: a
// top-level widget made, shown and exposed once per run, so that an open
// measures the view's own work and not a new window's. Paint() paints now
// what is waiting to be painted, as the window's update request does.
#include <QSize>
#include <QWidget>

#include <functional>

class ViewHost {
public:
    explicit ViewHost(QSize size);

    QWidget& Widget() { return m_widget; }
    void Paint();
    // Paints once; true when every visible descendant `pick` chooses (at
    // least one) received a paint event.
    bool PaintsEvery(const std::function<bool(const QWidget&)>& pick);

private:
    QWidget m_widget;
};
