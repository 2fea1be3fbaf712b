/*
 * Sends each box through one route: the helpers format their text, ShowMessageBox shortens it, and
 * the sink held by the Seam shows it and gives the answer.
 */
#include "util/MessageBox.h"

#include "util/AppIdentity.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

#include <cstdio>

namespace {

class StdErrSink final : public MessageBoxSink {
public:
    int ShowMessageBox(unsigned style, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        return DefaultButtonOf(style);
    }
};

} // namespace

template <>
MessageBoxSink& Seam<MessageBoxSink>::Default()
{
    static StdErrSink sink;
    return sink;
}

int DefaultButtonOf(unsigned style)
{
    // Rows follow the style's type value, columns the default button. Types with fewer than three
    // buttons repeat the last one, so a third default still gives a button of that box.
    static constexpr int kButtons[][3] = {
        {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},     {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDNO},            {IDRETRY, IDCANCEL, IDCANCEL},
    };
    // MB_YESNOCANCEL with MB_DEFBUTTON2 is 0x0103: row 3, column 1, hence IDNO.
    const unsigned type = style & MB_TYPEMASK;
    const unsigned which = (style & MB_DEFMASK) >> 8;
    // A type above 5 or a fourth default button has no cell in the table.
    if (type >= std::size(kButtons) || which > 2)
        return IDOK;
    return kButtons[type][which];
}

int ShowMessageBox(unsigned style, const QString& caption, const QString& text)
{
    return Seam<MessageBoxSink>::Get().ShowMessageBox(style, caption, TruncateChars(text, kMaxFormatted));
}

int ErrorBox(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const QString text = FormatStringV(format, args);
    va_end(args);
    return ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), text);
}

int WarningBoxV(unsigned stringId, va_list args)
{
    // The argument list stays the caller's to end, as WarningBox does.
    return ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), FormatResStringV(stringId, args));
}

int WarningBox(unsigned stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    const int answer = WarningBoxV(stringId, args);
    va_end(args);
    return answer;
}
