/*
 * Turns a coded error place and a message into one warning box, then abandons the running
 * operation by throwing AbandonOperation. The Report functions differ in how they get their text,
 * but all end in ShowErrorReport, which adds the location line and leaves only by exception. The
 * composing functions can be called alone, as they show no box.
 */
#include "util/ErrorReport.h"

#include "util/AbandonOperation.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

#include <array>

namespace {

struct LibraryName {
    unsigned number;
    const char* name;
};

// The program's libraries by their number in an error code.
constexpr std::array<LibraryName, 28> kLibraryNames{{
    {0x2C, "UTIL"},     {0x36, "FRAMEWORK"}, {0x30, "DB"},       {0x28, "FOLDERS"},
    {0x32, "BROWSER"},  {0x3A, "TESSARY"},   {0x20, "KERNEL"},   {0x21, "USER"},
    {0x22, "GDI"},      {0x23, "SHELL"},     {0x24, "COMMDLG"},  {0x25, "DDE"},
    {0x26, "MAIL"},     {0x27, "SPELL"},     {0x29, "GRID"},     {0x2A, "RICHTEXT"},
    {0x2B, "REPORTS"},  {0x2D, "PROFILE"},   {0x2E, "ENGINE"},   {0x2F, "SERIAL"},
    {0x31, "IPC"},      {0x33, "CONTACTS"},  {0x34, "PHONELOG"}, {0x35, "DOCUMENTS"},
    {0x37, "EDITOR"},   {0x38, "CALENDAR"},  {0x39, "TODOS"},    {0x3B, "LAUNCHER"},
}};

} // namespace

QString ErrorLibraryName(unsigned library)
{
    for (const LibraryName& entry : kLibraryNames)
        if (entry.number == library)
            return QString::fromLatin1(entry.name);
    // The spare entry: the program's own module name.
    return TruncateChars(AppIdentity::ExeFileName().toUpper(), 34);
}

QString FormatErrorLocation(ErrorCode code)
{
    const QString text = QString::asprintf("[%s: %03u.%05u]",
                                           qUtf8Printable(ErrorLibraryName(ErrorCodeLibrary(code))),
                                           ErrorCodeFile(code), ErrorCodeLine(code));
    return TruncateChars(text, 29);
}

QString ComposeErrorReport(ErrorCode code, const QString& message)
{
    // The location line always survives: the message gives way to it.
    const QString location = FormatErrorLocation(code);
    // The 1 is the line break: beside a 17-character location the message keeps at most
    // kMaxFormatted - 18 characters.
    const int room = kMaxFormatted - static_cast<int>(location.size()) - 1;
    return TruncateChars(message, room) + u'\n' + location;
}

void ShowErrorReport(ErrorCode code, const QString& text)
{
    ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), ComposeErrorReport(code, text));
    throw AbandonOperation();
}

void ReportErrorV(ErrorCode code, const char* format, va_list args)
{
    ShowErrorReport(code, FormatStringV(format, args));
}

void ReportError(ErrorCode code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString message = FormatStringV(format, args);
    // Has to come before ShowErrorReport, whose throw would skip it.
    va_end(args);
    ShowErrorReport(code, message);
}

void ReportErrorRes(ErrorCode code, unsigned stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    const QString message = FormatResStringV(stringId, args);
    va_end(args);
    ShowErrorReport(code, message);
}
