#pragma once
// Objects that are not windows and want the system's change notices: the
// device mode, fonts, the palette, the system colours, the clock and
// win.ini. Listeners are added and removed by their owners.
#include <QString>

class QWidget;

class SysChangeListener {
public:
    virtual ~SysChangeListener() = default;
    virtual void OnDevModeChange(const QString& device) {}
    virtual void OnFontChange() {}
    virtual void OnPaletteChanged(QWidget* changedBy) {}
    virtual void OnSysColorChange() {}
    virtual void OnTimeChange() {}
    virtual void OnWinIniChange(const QString& section) {}
};

// The notices by the numbers the program has always used.
enum SysChangeNotice : unsigned {
    kNoticeSysColorChange = 21, kNoticeWinIniChange = 26, kNoticeDevModeChange = 27,
    kNoticeFontChange = 29, kNoticeTimeChange = 30, kNoticePaletteChanged = 785,
};

void AddSysChangeListener(SysChangeListener* listener);
void RemoveSysChangeListener(SysChangeListener* listener);
// Calls every listener, in the order they were added, for the notice; another
// number is an internal error.
void BroadcastSysChange(unsigned notice, const QString& text = QString(), QWidget* window = nullptr);
