/*
 * Keeps one program-wide list of listeners and passes each system notice to the matching handler
 * of every one. The list holds bare pointers and owns nothing, so a listener must be removed
 * before it is destroyed.
 */
#include "framework/base/SysChangeListener.h"

#include "util/ErrorReport.h"

#include <QList>

namespace {

constexpr unsigned kFileSysChange = 5;

QList<SysChangeListener*>& Listeners()
{
    static QList<SysChangeListener*> listeners;
    return listeners;
}

} // namespace

void AddSysChangeListener(SysChangeListener* listener)
{
    // Null and already listed pointers are ignored, so adding twice still gives one call per
    // notice.
    if (listener && !Listeners().contains(listener))
        Listeners().append(listener);
}

void RemoveSysChangeListener(SysChangeListener* listener) { Listeners().removeAll(listener); }

void BroadcastSysChange(unsigned notice, const QString& text, QWidget* window)
{
    // A copy: a listener may remove itself while it is told.
    const QList<SysChangeListener*> listeners = Listeners();
    for (SysChangeListener* listener : listeners) {
        if (!listener)
            ReportError(MakeErrorCode(kLibFramework, kFileSysChange, 227), "po");
        // The text reaches only the device-mode and win.ini handlers, the window only the palette
        // handler.
        switch (notice) {
        case kNoticeDevModeChange: listener->OnDevModeChange(text); break;
        case kNoticeFontChange: listener->OnFontChange(); break;
        case kNoticePaletteChanged: listener->OnPaletteChanged(window); break;
        case kNoticeSysColorChange: listener->OnSysColorChange(); break;
        case kNoticeTimeChange: listener->OnTimeChange(); break;
        case kNoticeWinIniChange: listener->OnWinIniChange(text); break;
        default: ReportError(MakeErrorCode(kLibFramework, kFileSysChange, 255), "Assertion failure.");
        }
    }
}
