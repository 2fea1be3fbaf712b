/*
 * Reads and changes widgets through free functions, most of which accept a null window and then do
 * nothing or return an empty value. A top-level window's text is its title; a child's is a
 * property chosen from its meta-object, and setting and reading share that choice so that they
 * meet in the same place. Commands are not run in the caller's stack but queued to the window's
 * event loop. The creating functions build a filled child or a tool window, and the rectangle
 * functions report inner areas without the frame.
 */
#include "framework/base/WndHelpers.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "util/StringUtil.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <cstdarg>

namespace {

// The property that holds a control's text: "text", else "plainText" (the
// multi-line edits). A widget with neither keeps its text in a dynamic
// "text" property. Asked of the meta-object: setProperty on a name the class
// lacks does not fail quietly but adds a dynamic property, which would then
// shadow the real text.
const char* TextPropertyOf(const QWidget* window)
{
    const QMetaObject* meta = window->metaObject();
    // A real "text" wins even where both exist: a QLineEdit gives "text", while a QPlainTextEdit,
    // which has only "plainText", gives that.
    if (meta->indexOfProperty("text") < 0 && meta->indexOfProperty("plainText") >= 0)
        return "plainText";
    return "text";
}

} // namespace

void SetWndText(QWidget* window, const QString& text)
{
    if (!window)
        return;
    if (window->isWindow())
        window->setWindowTitle(text);
    else
        window->setProperty(TextPropertyOf(window), text);
}

void SetWndTextF(QWidget* window, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);
    SetWndText(window, text);
}

QString GetWndText(const QWidget* window)
{
    if (!window)
        return {};
    if (window->isWindow())
        return window->windowTitle();
    // A widget with neither property that was never given a text yields an invalid variant here,
    // which turns into an empty string.
    return window->property(TextPropertyOf(window)).toString();
}

QString GetTrimmedWndText(const QWidget* window)
{
    QString text = GetWndText(window);
    TrimString(text);
    return text;
}

int GetTrimmedTextLength(const QWidget* window) { return static_cast<int>(GetTrimmedWndText(window).size()); }

bool HasFocus(const QWidget* window) { return window && window->hasFocus(); }

void SetWndFont(QWidget* window, const QFont* font)
{
    if (!window)
        return;
    // A null font sets a copy of the application's font as it is now.
    window->setFont(font ? *font : QApplication::font());
    window->update();
}

void InvalidateWnd(QWidget* window, bool bUpdateNow)
{
    if (!window)
        return;
    // repaint() paints before returning; update() only marks the window, and several such calls
    // merge into one paint.
    bUpdateNow ? window->repaint() : window->update();
}

void InvalidateWndErase(QWidget* window, bool bUpdateNow) { InvalidateWnd(window, bUpdateNow); }

void SetWindowTopMost(QWidget* window, bool bTopMost)
{
    if (!window)
        return;
    // Read before the flag changes, because the change hides the window: afterwards a shown window
    // could not be told from one that was hidden already and must stay so.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, bTopMost);
    if (visible)
        window->show();   // changing the flags hides a window
}

void SendCommandNotify(unsigned code, unsigned id, QWidget* control, QWidget* window)
{
    auto* target = dynamic_cast<CommandTarget*>(window);
    if (!target)
        return;
    // Either widget may be deleted before the queued call runs. The raw target is used only while
    // guard still holds the window, and a control gone by then arrives as null.
    QPointer<QWidget> guard(window);
    QPointer<QWidget> source(control);
    QMetaObject::invokeMethod(
        window,
        GuardedSlot([guard, source, target, code, id] {
            if (guard)
                target->OnCommand(CommandRecord{id, code, source.data()});
        }),
        Qt::QueuedConnection);
}

void SendCommand(unsigned id, QWidget* window) { SendCommandNotify(0, id, nullptr, window); }

QWidget* CreateChildWindow(QWidget* parent, const QString& text, const QRect& rect, unsigned id)
{
    if (!parent)
        return nullptr;
    auto* child = new QWidget(parent);
    SetControlId(child, id);
    child->setWindowTitle(text);
    child->setProperty("text", text);   // where GetWndText looks for a child's text
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    child->setPalette(palette);
    // A plain child widget paints no background of its own, so without this the palette's Window
    // colour would not show.
    child->setAutoFillBackground(true);
    child->setCursor(Qt::ArrowCursor);
    child->setGeometry(rect);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    child->show();
    return child;
}

QWidget* CreatePopupWindow(QWidget* parent, const QString& text, const QRect& rect, bool bVisible)
{
    // Qt::Tool makes this a top-level window despite its parent, so the rectangle is in screen
    // coordinates.
    auto* popup = new QWidget(parent, Qt::Tool);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setWindowTitle(text);
    popup->setGeometry(rect);
    if (bVisible)
        popup->show();
    return popup;
}

QRect GetWndRect(const QWidget* window)
{
    return window ? QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) : QRect();
}

QRect GetWndRectInParent(const QWidget* window)
{
    if (!window)
        return {};
    // A pop-up with a parent is still a window, so it takes the screen branch; only a true child
    // has geometry in its parent's coordinates.
    return window->parentWidget() && !window->isWindow() ? window->geometry() : GetWndRect(window);
}

QPoint GetCursorPoint() { return QCursor::pos(); }

void ActivateAppWindow(QWidget* window)
{
    if (!window)
        return;
    QWidget* popup = QApplication::activeModalWidget();
    window->raise();
    if (window->isMinimized())
        window->showMaximized();
    else
        window->show();
    window->activateWindow();
    // Raised last, since raising the window above may have put it over the modal dialog.
    if (popup && popup != window)
        popup->raise();
}
