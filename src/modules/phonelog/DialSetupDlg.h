#pragma once
// The Dial Setup dialog: every [Dial] setting the modem and the dial string
// builder use, each control bound to its key by a table.
#include "framework/dialogs/Dialog.h"

class DialSetupDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4697,
        kIdCurAreaCode = 1265, kIdLocAreaCode = 1266, kIdCountryCode = 1267, kIdIntlCode = 1257,
        kIdExtDigits = 1268, kIdPhoneLength = 2500, kIdPrefix = 2210, kIdSuffix = 2211, kIdHangup = 1260,
        kIdBaudRate = 1261, kIdPort = 1262, kIdUsePBX = 1258, kIdPBXPrefix = 1256,
        kIdAccessPrefix = 1269, kIdAccessSuffix = 1270, kIdUseAccess = 1271,
        kIdIntlAccessPrefix = 1272, kIdIntlAccessSuffix = 1273, kIdUseIntlAccess = 1274,
        kIdLongAccessPrefix = 1275, kIdLongAccessSuffix = 1276, kIdUseLongAccess = 1277,
    };

    explicit DialSetupDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
};
