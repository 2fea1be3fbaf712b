/*
 * Fills a tab page's edits with label captions from one of two stores and writes them back to
 * either. One slot table drives it all: slot i belongs to edit i, so InitControls must attach the
 * edits before ShowState or a store runs. The span and the folder are held by reference, so both
 * must outlive the page.
 */
#include "modules/contacts/UserLabelsPageDlg.h"

#include "folders/FolderVol.h"
#include "modules/contacts/ContactLabelsDlg.h"
#include "modules/contacts/ContactRec.h"
#include "util/ErrorReport.h"

UserLabelsPageDlg::UserLabelsPageDlg(const DialogTemplate& tmpl, std::span<const UserLabelSlot> labels,
                                     FolderVol& folder)
    : PageTabDlg(tmpl), m_slots(labels), m_folder(folder)
{
}

UserLabelsPageDlg::~UserLabelsPageDlg() = default;

unsigned UserLabelsPageDlg::InitControls()
{
    // Needs at most kMaxSlots (18) slots, the size of m_edits.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_edits[i].Attach(this, m_slots[i].editId, kEditLimit);
    return 0;
}

void UserLabelsPageDlg::LoadPage(bool bFirst)
{
    // Filling the edits again on a later visit would overwrite what was typed since.
    if (!bFirst)
        return;
    // A page made after the dialog opened shows the dialog's state as it is now.
    if (auto* owner = qobject_cast<ContactLabelsDlg*>(GetTabDlg()))
        ShowState(owner->IsUsingDefaults());
}

void UserLabelsPageDlg::ShowState(bool bDefaults)
{
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const UserLabelSlot& slot = m_slots[i];
        EnableItem(slot.editId, !bDefaults);
        // Caption id 0 marks a slot without a caption.
        if (slot.captionId != 0 && Item(slot.captionId))
            EnableItem(slot.captionId, !bDefaults);
        m_edits[i].SetText(bDefaults ? ContactRec::GetUserLabel(slot.label) : m_folder.GetUserLabel(slot.label));
        // Text set here is not the user's edit.
        m_edits[i].SetModified(false);
    }
}

void UserLabelsPageDlg::StoreAsDefaults()
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        ContactRec::SetUserLabel(m_slots[i].label, m_edits[i].GetText());
}

void UserLabelsPageDlg::StoreInFolder()
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_folder.SetUserLabel(m_slots[i].label, m_edits[i].GetText());
}
