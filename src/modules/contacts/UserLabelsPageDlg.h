#pragma once
// A page of the Custom Field Setup dialog: one edit per user label of a
// range, each with its caption. The dialog tells the page which captions to
// show (the phone-book defaults or the folder's own) and whether they can be
// edited; the page writes its edits back as either on the dialog's word.
#include "framework/controls/ControlWrapper.h"
#include "framework/dialogs/PageTabDlg.h"
#include "framework/edits/ControlEdit.h"

#include <array>
#include <cstdint>
#include <span>

class FolderVol;

// One label of a page: its edit, the static that names it, the label index.
struct UserLabelSlot {
    std::uint16_t editId;
    std::uint16_t captionId;
    std::uint8_t label;
};

class UserLabelsPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    static constexpr int kMaxSlots = 18;
    static constexpr int kEditLimit = 25;

    UserLabelsPageDlg(const DialogTemplate& tmpl, std::span<const UserLabelSlot> labels, FolderVol& folder);
    ~UserLabelsPageDlg() override;

    // bDefaults: the phone-book defaults greyed, else the folder's captions to edit.
    void ShowState(bool bDefaults);
    // The edits as the phone-book default captions of their labels.
    void StoreAsDefaults();
    // The edits as the folder's own captions of their labels.
    void StoreInFolder();

    void LoadPage(bool bFirst) override;

protected:
    unsigned InitControls() override;

private:
    std::span<const UserLabelSlot> m_slots;
    FolderVol& m_folder;
    std::array<ControlEdit, kMaxSlots> m_edits;
};
