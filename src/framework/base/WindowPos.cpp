#include "framework/base/WindowPos.h"

#include "util/Profile.h"

#include <QStringList>
#include <QWidget>

namespace {
const QString kKey = QStringLiteral("WindowPos");
}

QString WindowPlacement::ToText() const
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
        .arg(flags).arg(showCmd)
        .arg(minPos.x()).arg(minPos.y()).arg(maxPos.x()).arg(maxPos.y())
        .arg(normal.left()).arg(normal.top())
        .arg(normal.left() + normal.width()).arg(normal.top() + normal.height());
}

std::optional<WindowPlacement> WindowPlacement::FromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 10)
        return std::nullopt;
    int v[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    WindowPlacement p;
    p.flags = static_cast<unsigned>(v[0]);
    p.showCmd = static_cast<unsigned>(v[1]);
    p.minPos = QPoint(v[2], v[3]);
    p.maxPos = QPoint(v[4], v[5]);
    p.normal = QRect(QPoint(v[6], v[7]), QPoint(v[8] - 1, v[9] - 1));
    return p;
}

std::optional<WindowPlacement> ReadWindowPos(const QString& section)
{
    return WindowPlacement::FromText(GetIniString(section, kKey));
}

bool WriteWindowPos(const QString& section, const WindowPlacement& placement)
{
    return WriteIniString(section, kKey, placement.ToText());
}

WindowPlacement GetWindowPlacement(const QWidget* window)
{
    WindowPlacement p;
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        p.showCmd = kSwMinimized;
    else if (state & Qt::WindowMaximized)
        p.showCmd = kSwMaximized;
    else if (!window->isVisible())
        p.showCmd = kSwHide;
    else
        p.showCmd = kSwNormal;
    p.flags = (state & Qt::WindowMaximized) ? 2 : 0;
    const QRect normal = window->normalGeometry();
    p.normal = normal.isValid() && (state & (Qt::WindowMaximized | Qt::WindowMinimized)) ? normal : window->geometry();
    return p;
}

void SetWindowPlacement(QWidget* window, const WindowPlacement& placement)
{
    Qt::WindowStates state = Qt::WindowNoState;
    if (placement.showCmd == kSwMaximized || (placement.showCmd == kSwMinimized && (placement.flags & 2)))
        state |= Qt::WindowMaximized;
    if (placement.showCmd == kSwMinimized)
        state |= Qt::WindowMinimized;
    const Qt::WindowStates now = window->windowState() & ~Qt::WindowActive;
    // Leaving a maximised or minimised state brings the old size back, so the
    // state goes first and the normal rectangle after it; entering one keeps
    // the rectangle given before as the size to restore to.
    if (state == Qt::WindowNoState) {
        if (now != state)
            window->setWindowState(state);
        if (placement.normal.isValid())
            window->setGeometry(placement.normal);
    } else {
        if (now != Qt::WindowNoState)
            window->setWindowState(Qt::WindowNoState);
        if (placement.normal.isValid())
            window->setGeometry(placement.normal);
        window->setWindowState(state);
    }
}

void SaveWindowPos(const QString& section, const QWidget* window)
{
    if (window)
        WriteWindowPos(section, GetWindowPlacement(window));
}

int RestoreWindowPos(const QString& section, bool bShow, QWidget* window)
{
    const std::optional<WindowPlacement> p = ReadWindowPos(section);
    if (!p || !window)
        return kSwNormal;
    SetWindowPlacement(window, *p);
    if (bShow)
        ShowWindowCmd(window, static_cast<int>(p->showCmd));
    return static_cast<int>(p->showCmd);
}

void ShowWindowCmd(QWidget* window, int showCmd)
{
    switch (showCmd) {
    case kSwHide: window->hide(); break;
    case kSwMinimized: window->showMinimized(); break;
    case kSwMaximized: window->showMaximized(); break;
    default:
        if (window->windowState() & Qt::WindowMaximized)
            window->showMaximized();
        else
            window->show();
        break;
    }
}
