#pragma once
// Message boxes at the bottom of the program: the seam through which every box
// is shown, and the two boxes the utilities themselves need. The framework
// registers the Qt message box at start-up and adds the other box helpers;
// without a sink a box goes to standard error and answers its default button,
// so that headless programs and tests still see it.
#include "util/Seam.h"

#include <QString>

#include <cstdarg>

// Box styles and answers, by the values the program has always used.
enum : unsigned {
    MB_OK = 0x0000, MB_OKCANCEL = 0x0001, MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003, MB_YESNO = 0x0004, MB_RETRYCANCEL = 0x0005,
    MB_ICONSTOP = 0x0010, MB_ICONQUESTION = 0x0020, MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON1 = 0x0000, MB_DEFBUTTON2 = 0x0100, MB_DEFBUTTON3 = 0x0200,
    MB_TYPEMASK = 0x000F, MB_ICONMASK = 0x00F0, MB_DEFMASK = 0x0F00,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    // Shows the box over the program's active window; answers the button chosen.
    virtual int ShowMessageBox(unsigned style, const QString& caption, const QString& text) = 0;
};

// The default writes the box to standard error and answers its default button.
template <> MessageBoxSink& Seam<MessageBoxSink>::Default();

// The default button of a style: what the standard-error sink answers.
int DefaultButtonOf(unsigned style);

int ShowMessageBox(unsigned style, const QString& caption, const QString& text);

// A literal printf-style text with the exclamation icon and the application title.
int ErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A string-table text with printf-style arguments, exclamation icon, OK button.
int WarningBox(unsigned stringId, ...);
int WarningBoxV(unsigned stringId, va_list args);
