#pragma once
// The modeless notice "Loading application: <program> Please Wait..."
// (template 14140) shown while a conversation waits for the program it
// started; titled with the application's name.
#include "framework/comms/DdeStartNotice.h"
#include "framework/dialogs/Dialog.h"

enum : unsigned { kIdDdeStartProgram = 14022 };

class DdeStartDlg final : public Dialog, public DdeStartNotice {
public:
    DdeStartDlg();

    bool Show(const QString& program) override;
    void Close() override;
};
