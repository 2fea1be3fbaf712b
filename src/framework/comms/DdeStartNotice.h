#pragma once
// The notice shown while a service's program is being started ("Loading
// application:", the program, "Please Wait..."). The dialog layer registers
// the window (Seam<DdeStartNotice>); without one a conversation shows its own
// window (DdeStartDlg), and a program without windows shows none (the default).
#include "util/Seam.h"

#include <QString>

class DdeStartNotice {
public:
    virtual ~DdeStartNotice() = default;
    // Shows the notice for the program file; false when it cannot be shown,
    // in which case the program is not started.
    virtual bool Show(const QString& program) = 0;
    virtual void Close() = 0;
};

template <> DdeStartNotice& Seam<DdeStartNotice>::Default();
