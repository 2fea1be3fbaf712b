#pragma once
// Message boxes from string-table ids with printf-style arguments; every user
// message of the program goes through them. The caption id 0 is the
// application title. The box is owned by the program's active window.
#include "util/MessageBox.h"

#include <QString>
#include <cstdarg>

class QWidget;

int MsgBoxTextV(unsigned style, const QString& caption, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int MsgBoxV(unsigned style, unsigned captionId, unsigned textId, va_list args);
int MsgBox(unsigned style, unsigned captionId, unsigned textId, ...);
// On behalf of a window: the owner is still the program's active window.
int WndMsgBoxV(QWidget* window, unsigned style, unsigned captionId, unsigned textId, va_list args);
int WndMsgBox(QWidget* window, unsigned style, unsigned captionId, unsigned textId, ...);
int WndWarningBox(QWidget* window, unsigned textId, ...);
