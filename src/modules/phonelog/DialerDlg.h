#pragma once
// The Dialer: dials a typed number or a speed-dial entry through the Call
// dialog, logs an incoming call, and keeps the speed-dial list. Entries of
// contacts are edited from their contact (Edit is disabled for them);
// entries without a number are never listed.
#include "framework/controls/ComboBox.h"
#include "framework/controls/ListBox.h"
#include "framework/dialogs/Dialog.h"
#include "modules/phonelog/SpeedDialVol.h"

#include <cstdint>
#include <vector>

class DialerDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4693,
        kIdNumber = 1525, kIdFormat = 2800, kIdList = 1200, kIdAdd = 90, kIdEdit = 92, kIdDelete = 91,
        kIdDial = 177, kIdClose = 112, kIdIncoming = 173,
    };

    struct Entry {
        QString displayName;
        QString label;
        std::uint16_t format = 0;
        QString number;
        std::int32_t uid = 0;
        std::int32_t contactUid = 0;
    };

    explicit DialerDlg(QWidget* parent = nullptr);
    ~DialerDlg() override;

    // Runs the dialog (nothing when the speed-dial table does not open).
    bool Execute() override;
    const std::vector<Entry>& Entries() const { return m_entries; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void FillList(std::int32_t selectUid);
    const Entry* Selected() const;
    void ShowSelected();
    void UpdateButtons();
    void Dial();
    void AddOrEdit(bool bEdit);
    void DeleteSelected();

    SpeedDialVol m_table;
    ComboBox m_number;
    ComboBox m_format;
    ListBox m_list;
    std::vector<Entry> m_entries;
};

// The "&Dialer..." command.
void RunDialer(QWidget* parent);
