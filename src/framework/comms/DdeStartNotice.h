#pragma once
// The notice shown while a service's program is being started ("Loading
// application:", the program, "Please Wait..."). The dialog layer registers
// the window; without one the program starts without a notice.
#include <QString>

class DdeStartNotice {
public:
    virtual ~DdeStartNotice() = default;
    // Shows the notice for the program file; false when it cannot be shown,
    // in which case the program is not started.
    virtual bool Show(const QString& program) = 0;
    virtual void Close() = 0;
};

// Registers the notice (not owned); nullptr removes it.
void SetDdeStartNotice(DdeStartNotice* notice);
DdeStartNotice* GetDdeStartNotice();
