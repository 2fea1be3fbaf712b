#pragma once
// The Speed Dial Number dialog: adds or edits one manual speed-dial entry.
// An entry another user removed meanwhile is never written over whatever
// record the table stands on: OK then says so (5132) and writes nothing.
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"

#include <cstdint>

class SpeedDialVol;

class SpeedDialNumberDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4696,
        kIdLastName = 1125, kIdFirstName = 1126, kIdTitle = 1162, kIdCompany = 1127, kIdPhone = 1133,
        kIdLabel = 1147, kIdFormat = 2800,
    };

    // uid 0 adds an entry.
    SpeedDialNumberDlg(QWidget* parent, SpeedDialVol& table, std::int32_t uid);

    // After OK: the entry as the Dialer lists it.
    QString GetDisplayName() const { return m_displayName; }
    QString GetLabel() const { return m_label; }
    std::uint16_t GetFormat() const { return m_format; }
    QString GetNumber() const { return m_number; }
    std::int32_t GetUid() const { return m_uid; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    SpeedDialVol& m_table;
    std::int32_t m_uid;
    ControlEdit m_lastName, m_firstName, m_company, m_phone, m_labelEdit;
    ComboBox m_title;
    ComboBox m_formatList;
    QString m_displayName, m_label, m_number;
    std::uint16_t m_format = 0;
};
