#include "framework/base/WindowPos.h"

#include "util/Profile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

const QString kKey = QStringLiteral("WindowPos");
// Far beyond any desktop, and small enough that QRect's arithmetic never overflows.
constexpr qint64 kCoordLimit = qint64{1} << 20;
constexpr qint64 kMaxShowCmd = 11;
constexpr unsigned kFlagBits = 0x7;

int Coord(qint64 value) { return static_cast<int>(std::clamp(value, -kCoordLimit, kCoordLimit)); }

unsigned ShowCmdOf(qint64 value)
{
    return value >= 0 && value <= kMaxShowCmd ? static_cast<unsigned>(value) : unsigned{kSwNormal};
}

unsigned FlagsOf(qint64 value)
{
    return value >= 0 && value <= 0xFFFFFFFFLL ? static_cast<unsigned>(value) & kFlagBits : 0u;
}

// The rectangle from its left, top and exclusive right and bottom.
QRect RectOf(qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    return QRect(QPoint(Coord(left), Coord(top)), QPoint(Coord(right) - 1, Coord(bottom) - 1));
}

qint64 OverlapArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64{both.width()} * both.height();
}

// The screen under the middle of the title bar, else the one the rectangle is
// most on, else the primary one.
QScreen* ScreenFor(const QRect& rect)
{
    if (QScreen* screen = QGuiApplication::screenAt(QPoint(rect.left() + rect.width() / 2, rect.top())))
        return screen;
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const qint64 area = OverlapArea(rect, screen->availableGeometry());
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

// A window saved where no window manager framed it may lie above the screen
// under one: the frame is fitted into the screen's available area.
QRect OnScreen(const QRect& rect)
{
    QScreen* screen = ScreenFor(rect);
    if (!screen)
        return rect;
    const QRect avail = screen->availableGeometry();
    const QSize size = rect.size().boundedTo(avail.size());
    const int x = std::clamp(rect.left(), avail.left(), avail.left() + avail.width() - size.width());
    const int y = std::clamp(rect.top(), avail.top(), avail.top() + avail.height() - size.height());
    return QRect(QPoint(x, y), size);
}

// A window is placed by its frame (its title bar where the rectangle says),
// a child by its geometry.
void PlaceNormal(QWidget* window, const QRect& normal)
{
    if (!window->isWindow()) {
        window->setGeometry(normal);
        return;
    }
    const QRect rect = OnScreen(normal);
    window->resize(rect.size());
    window->move(rect.topLeft());
}

} // namespace

WindowPlacement WindowPlacement::Normalized() const
{
    WindowPlacement p;
    p.flags = flags & kFlagBits;
    p.showCmd = ShowCmdOf(showCmd);
    p.minPos = QPoint(Coord(minPos.x()), Coord(minPos.y()));
    p.maxPos = QPoint(Coord(maxPos.x()), Coord(maxPos.y()));
    p.normal = RectOf(normal.left(), normal.top(), qint64{normal.right()} + 1, qint64{normal.bottom()} + 1);
    return p;
}

QString WindowPlacement::ToText() const
{
    const WindowPlacement p = Normalized();
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
        .arg(p.flags).arg(p.showCmd)
        .arg(p.minPos.x()).arg(p.minPos.y()).arg(p.maxPos.x()).arg(p.maxPos.y())
        .arg(p.normal.left()).arg(p.normal.top())
        .arg(qint64{p.normal.right()} + 1).arg(qint64{p.normal.bottom()} + 1);
}

std::optional<WindowPlacement> WindowPlacement::FromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 10)
        return std::nullopt;
    std::array<qint64, 10> v {};
    for (std::size_t i = 0; i < v.size(); ++i) {
        bool ok = false;
        v[i] = parts[static_cast<qsizetype>(i)].trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    WindowPlacement p;
    p.flags = FlagsOf(v[0]);
    p.showCmd = ShowCmdOf(v[1]);
    p.minPos = QPoint(Coord(v[2]), Coord(v[3]));
    p.maxPos = QPoint(Coord(v[4]), Coord(v[5]));
    p.normal = RectOf(v[6], v[7], v[8], v[9]);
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
    if (window->isWindow()) {
        // The frame's top-left, as a window is placed again (the frame's
        // margins now are the best guess for a maximised window's).
        const QPoint margins = window->geometry().topLeft() - window->frameGeometry().topLeft();
        p.normal.moveTopLeft(p.normal.topLeft() - margins);
    }
    return p.Normalized();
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
            PlaceNormal(window, placement.normal);
    } else {
        if (now != Qt::WindowNoState)
            window->setWindowState(Qt::WindowNoState);
        if (placement.normal.isValid())
            PlaceNormal(window, placement.normal);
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
