#pragma once
// Disables the parent of a window while it lives: a dialog that opens a
// further dialog keeps its own parent disabled.
#include <QPointer>
#include <QWidget>

class ParentDisabler {
public:
    explicit ParentDisabler(QWidget* widget)
        : m_parent(widget ? widget->parentWidget() : nullptr)
    {
        if (m_parent)
            m_parent->setEnabled(false);
    }
    ~ParentDisabler()
    {
        if (m_parent)
            m_parent->setEnabled(true);
    }
    ParentDisabler(const ParentDisabler&) = delete;
    ParentDisabler& operator=(const ParentDisabler&) = delete;

private:
    QPointer<QWidget> m_parent;
};
