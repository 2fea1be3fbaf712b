#pragma once
// "Delete Link" / "Delete History Item": the link only, or the link with the
// linked record (which takes all of that record's links with it).
#include "framework/dialogs/Dialog.h"

class DeleteLinkDlg : public Dialog {
public:
    enum : unsigned { kLinksTemplateId = 13016, kHistoryTemplateId = 13018, kIdLinkOnly = 3000, kIdWithRecord = 3001 };

    // bLinks false: the history view's texts.
    DeleteLinkDlg(QWidget* parent, bool bLinks);

    // After OK: the link only (else the linked record too).
    bool IsLinkOnly() const { return m_bLinkOnly; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    bool m_bLinkOnly = true;
};
