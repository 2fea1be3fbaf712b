#pragma once
// The one report of internal errors and failed assertions: a warning box with
// the message and its coded place "[LIB: fff.lllll]", then AbandonOperation.
// Nothing is logged.
#include "util/ErrorCode.h"

#include <QString>

#include <cstdarg>

// The box goes through the message-box seam of util/MessageBox.h.

// "[%s: %03u.%05u]", at most 29 characters.
QString FormatErrorLocation(ErrorCode code);
// The display name of a library number; unknown numbers give the module name in capitals.
QString ErrorLibraryName(unsigned library);

// The text the box shows: the message, cut so that the location line always fits.
QString ComposeErrorReport(ErrorCode code, const QString& message);

[[noreturn]] void ShowErrorReport(ErrorCode code, const QString& text);
[[noreturn]] void ReportError(ErrorCode code, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void ReportErrorV(ErrorCode code, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));
[[noreturn]] void ReportErrorRes(ErrorCode code, unsigned stringId, ...);

// Assertion helper: reports the expression text when the condition is false.
#define TS_ASSERT(code, expr) \
    do { if (!(expr)) ReportError((code), "%s", #expr); } while (false)
