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
void SetWndTextF(QWidget* window, const char* format, ...);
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

QRect GetWndRect(const QWidget* window);            // screen coordinates
QRect GetWndRectInParent(const QWidget* window);    // the parent's; the screen's without one
QPoint GetCursorPoint();
