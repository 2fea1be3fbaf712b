#pragma once
// Small window routines the program uses instead of reaching for the
// widgets directly: texts, focus, fonts, repainting, the topmost band,
// commands posted to a window, and window rectangles.
#include <QRect>
#include <QString>

class QFont;
class QWidget;

void SetWndText(QWidget* window, const QString& text);
// printf-style through the program's 511-character formatting.
void SetWndTextF(QWidget* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
QString GetWndText(const QWidget* window);
QString GetTrimmedWndText(const QWidget* window);
int GetTrimmedTextLength(const QWidget* window);
bool HasFocus(const QWidget* window);
// nullptr: the program's default font.
void SetWndFont(QWidget* window, const QFont* font);
void InvalidateWnd(QWidget* window, bool bUpdateNow);
void InvalidateWndErase(QWidget* window, bool bUpdateNow);
void SetWindowTopMost(QWidget* window, bool bTopMost);

// Posts the command to the window (it is carried out when the event loop takes it).
void SendCommand(unsigned id, QWidget* window);
void SendCommandNotify(unsigned code, unsigned id, QWidget* control, QWidget* window);

// A plain child window of the parent with the id as its control id, the
// button-face background, the arrow cursor, the text and the rectangle (in
// the parent's coordinates); always visible with its parent. The parent owns
// it; nullptr without a parent.
QWidget* CreateChildWindow(QWidget* parent, const QString& text, const QRect& rect, unsigned id);
// A top-level tool window owned by the parent (it stays above it and goes
// with it), with no id, the text as its title and the rectangle on the
// screen; hidden unless bVisible. Closing it deletes it, as a closed pop-up
// is gone; without a parent that is its only end.
QWidget* CreatePopupWindow(QWidget* parent, const QString& text, const QRect& rect, bool bVisible = false);

QRect GetWndRect(const QWidget* window);            // screen coordinates
QRect GetWndRectInParent(const QWidget* window);    // the parent's; the screen's without one
QPoint GetCursorPoint();

// Brings the window to the front (shown again when minimised), keeping a
// modal dialog above it.
void ActivateAppWindow(QWidget* window);
