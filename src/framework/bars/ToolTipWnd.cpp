/*
 * Shows the name of a command in a small pop-up that opens without taking the activation. ShowTip
 * gets the text from TipTextFor, sizes the window to it, asks PlaceTip for the corner and paints
 * at once. The stored command id ties the calls together: a repeated request for the visible tip
 * returns early, and Hide clears the id.
 */
#include "framework/bars/ToolTipWnd.h"

#include "framework/base/CommandAction.h"
#include "framework/base/WinApp.h"
#include "util/ResString.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace {

// Searches depth first. A null string means no match, so the loop goes on after a submenu that
// lacks the command.
QString FindMenuText(const QList<QAction*>& actions, unsigned commandId)
{
    for (QAction* action : actions) {
        if (CommandIdOf(action) == commandId)
            return action->text();
        if (action->menu()) {
            const QString text = FindMenuText(action->menu()->actions(), commandId);
            if (!text.isNull())
                return text;
        }
    }
    return QString();
}

} // namespace

ToolTipWnd::ToolTipWnd(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("ToolTipWnd"));
    m_font = QFont(QStringLiteral("Sans Serif"), 9);
    setFont(m_font);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    setPalette(pal);
}

QString ToolTipWnd::TipTextFor(unsigned commandId)
{
    QString text;
    WinApp* app = WinApp::TheApp();
    if (auto* main = qobject_cast<QMainWindow*>(app ? app->GetMainWnd() : nullptr); main && main->menuBar())
        text = FindMenuText(main->menuBar()->actions(), commandId);
    if (text.isNull())
        return LoadResString(commandId);
    // The cuts come before '&' is removed: "&Open...\tCtrl+O" becomes "&Open", then "Open".
    text = text.left(511);
    const int dots = text.indexOf(QLatin1String("..."));
    if (dots >= 0)
        text.truncate(dots);
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    text.remove(QLatin1Char('&'));
    return text;
}

// QRect::bottom() is the last row inside, hence the + 1: a bar with bottom 29 puts the tip at y
// 32, two pixels clear. A tip too low for the screen goes above the bar instead.
QPoint ToolTipWnd::PlaceTip(QSize size, int screenX, const QRect& bar, const QRect& screen)
{
    int x = screenX;
    int y = bar.bottom() + 1 + 2;
    if (x + size.width() > screen.right() + 1)
        x = screen.right() + 1 - size.width();
    if (y + size.height() > screen.bottom() + 1)
        y = bar.top() - size.height() - 2;
    return {x, y};
}

void ToolTipWnd::ShowTip(unsigned commandId, int screenX, const QRect& barScreenRect)
{
    if (commandId == m_commandId && isVisible())
        return;
    m_commandId = commandId;
    m_text = TipTextFor(commandId);
    if (m_text.isEmpty()) {   // a command without a text shows no empty box
        hide();
        return;
    }
    const QFontMetrics metrics(m_font);
    const QSize size(metrics.horizontalAdvance(m_text) + 4 + 2, metrics.height() + 4 + 2);
    QScreen* screen = QGuiApplication::screenAt(barScreenRect.center());
    // Stands in when the bar's centre lies on no screen.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    resize(size);
    move(PlaceTip(size, screenX, barScreenRect, area));
    show();
    raise();
    // Paints now instead of waiting for the event loop.
    repaint();
}

void ToolTipWnd::Hide()
{
    if (isVisible())
        hide();
    // Cleared even when already hidden, because ShowTip keeps the id of a command without text.
    m_commandId = 0;
}

void ToolTipWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_font);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
