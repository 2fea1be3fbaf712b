#pragma once
// The desktop's default applications, by MIME type: the Run dialog's browse
// filter names what a file of each kind starts on this desktop.
#include "util/Seam.h"

#include <QString>

class DesktopApps {
public:
    virtual ~DesktopApps() = default;
    // The name of the installed default application for the MIME type;
    // empty when the desktop names none or its program is not installed.
    virtual QString DefaultAppName(const QString& mimeType) = 0;
};

// The default asks xdg-mime and reads the Name of the application's desktop file.
template <> DesktopApps& Seam<DesktopApps>::Default();
