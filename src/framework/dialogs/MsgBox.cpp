/*
 * Turns resource ids and printf-style arguments into finished strings and hands them to
 * ShowMessageBox, whose answer comes back unchanged. The variadic functions open a va_list and
 * pass it to a V function, so a caller that already holds a va_list can enter one step further
 * down.
 */
#include "framework/dialogs/MsgBox.h"

#include "util/AppIdentity.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

namespace {

QString CaptionOf(unsigned captionId)
{
    return captionId ? LoadResString(captionId) : AppIdentity::Title();
}

} // namespace

int MsgBoxTextV(unsigned style, const QString& caption, const char* format, va_list args)
{
    return ShowMessageBox(style, caption, FormatStringV(format, args));
}

int MsgBoxV(unsigned style, unsigned captionId, unsigned textId, va_list args)
{
    return ShowMessageBox(style, CaptionOf(captionId), FormatResStringV(textId, args));
}

int MsgBox(unsigned style, unsigned captionId, unsigned textId, ...)
{
    va_list args;
    va_start(args, textId);
    // The answer is kept in a local because va_end has to run before the function returns.
    const int answer = MsgBoxV(style, captionId, textId, args);
    va_end(args);
    return answer;
}

int WndMsgBoxV(QWidget*, unsigned style, unsigned captionId, unsigned textId, va_list args)
{
    return MsgBoxV(style, captionId, textId, args);
}

int WndMsgBox(QWidget* window, unsigned style, unsigned captionId, unsigned textId, ...)
{
    va_list args;
    va_start(args, textId);
    const int answer = WndMsgBoxV(window, style, captionId, textId, args);
    va_end(args);
    return answer;
}

int WndWarningBox(QWidget*, unsigned textId, ...)
{
    va_list args;
    va_start(args, textId);
    const int answer = WarningBoxV(textId, args);
    va_end(args);
    return answer;
}
