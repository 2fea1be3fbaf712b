/*
 * Edits a folder's field captions on two pages, under a check box that chooses between the
 * defaults and the folder's own. ShowState brings the pages and the save button into line with
 * that box. Save as Default stores the pages' captions at once, while OK stores them in the
 * folder, saves its settings and notifies the Phone Book views. Pages that are not active are
 * passed over.
 */
#include "modules/contacts/ContactLabelsDlg.h"

#include "browser/view/TableDoc.h"
#include "folders/FolderVol.h"
#include "modules/contacts/CustomLabelsPageDlg.h"
#include "modules/contacts/WorkLabelsPageDlg.h"

#include <QApplication>

namespace {

using Dlg = ContactLabelsDlg;

constexpr CtrlSpec kControls[] = {
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 0, .col = 0, .colSpan = 4},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 1, .col = 0, .colSpan = 4},
    {.id = Dlg::kIdUseDefault, .kind = CtrlKind::CheckBox, .caption = "&Use Default Custom Fields Settings", .row = 2, .col = 0, .colSpan = 4},
    {.id = Dlg::kIdSaveAsDefault, .kind = CtrlKind::Button, .caption = "&Save as Default Custom Fields Settings", .row = 3, .col = 0, .colSpan = 4},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 4, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 4, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Custom Field Setup", .controls = kControls};

}  // namespace

ContactLabelsDlg::ContactLabelsDlg(FolderVol& folder, DocTemplate* phoneBook, QWidget* parent)
    : TabDlg(kTemplate, parent), m_folder(folder), m_phoneBook(phoneBook)
{
    AddPage(std::make_unique<CustomLabelsPageDlg>(folder));
    AddPage(std::make_unique<WorkLabelsPageDlg>(folder));
}

ContactLabelsDlg::~ContactLabelsDlg() = default;

// A check box with no control behind it counts as unchecked.
bool ContactLabelsDlg::IsUsingDefaults() const { return m_useDefault.Box() && m_useDefault.Box()->isChecked(); }

// The unchecked cast relies on the constructor adding label pages and no others. Callers must test
// for null, which stands for an inactive page.
UserLabelsPageDlg* ContactLabelsDlg::LabelsPage(int index) const
{
    auto* page = static_cast<UserLabelsPageDlg*>(GetPage(index));
    return page->IsActive() ? page : nullptr;
}

unsigned ContactLabelsDlg::InitControls()
{
    m_useDefault.Attach(this, kIdUseDefault);
    m_useDefault.SetTriState(true, m_folder.bUseDefaultLabels);
    ShowState();
    return 0;
}

void ContactLabelsDlg::ShowState()
{
    const bool bDefaults = IsUsingDefaults();
    // Focus moves to OK first, since a disabled Qt widget cannot keep the keyboard focus.
    if (bDefaults && QApplication::focusWidget() == Item(kIdSaveAsDefault))
        Item(1)->setFocus();
    EnableItem(kIdSaveAsDefault, !bDefaults);
    for (int i = 0; i < GetPageCount(); ++i)
        if (UserLabelsPageDlg* page = LabelsPage(i))
            page->ShowState(bDefaults);
}

void ContactLabelsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdUseDefault:
        ShowState();
        break;
    case kIdSaveAsDefault:
        for (int i = 0; i < GetPageCount(); ++i)
            if (UserLabelsPageDlg* page = LabelsPage(i))
                page->StoreAsDefaults();
        // The folder's own switch stays as it is until CheckOK. Setting m_bOK now means IsOK
        // reports a possible change even if the dialog is then cancelled.
        m_useDefault.SetTriState(true, true);
        m_bOK = true;
        ShowState();
        break;
    default:
        break;
    }
}

bool ContactLabelsDlg::CheckOK()
{
    const bool bDefaults = IsUsingDefaults();
    if (!bDefaults)
        for (int i = 0; i < GetPageCount(); ++i)
            if (UserLabelsPageDlg* page = LabelsPage(i))
                page->StoreInFolder();
    if (m_folder.bUseDefaultLabels != bDefaults) {
        m_folder.bUseDefaultLabels = bDefaults;
        // The switch alone is a change the folder's record must take.
        m_folder.bSettingsChanged = true;
    }
    // On failure CheckOK returns false, the views are not notified, and m_bOK keeps its earlier
    // value.
    if (!m_folder.SaveFolderSettings())
        return false;
    TableDoc::NotifySettingsChanged(m_phoneBook, &m_folder);
    m_bOK = true;
    return true;
}
