/*
 * Edits the four user labels of the documents and stores them on OK. InitControls fills one edit
 * per label from FileMgtRec, and CheckOK writes the texts back before it notifies the documents of
 * the changed settings. The template and InitControls reach an edit through the same id, computed
 * by Label, so the two agree on which edit is which label.
 */
#include "modules/documents/FileMgtSetupDlg.h"

#include "browser/view/TableDoc.h"
#include "framework/base/WinApp.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtVol.h"

namespace {

using Dlg = FileMgtSetupDlg;

// Labels 0 to 3 get the ids 2100 to 2103, so no other control of this dialog may take an id in
// that range.
constexpr unsigned Label(int n) { return Dlg::kIdFirstLabel + static_cast<unsigned>(n); }

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Date:", .row = 0, .col = 0},
    {.id = Label(0), .kind = CtrlKind::Edit, .limit = Dlg::kLabelLength, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "User &Text:", .row = 1, .col = 0},
    {.id = Label(1), .kind = CtrlKind::Edit, .limit = Dlg::kLabelLength, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "User List &1:", .row = 2, .col = 0},
    {.id = Label(2), .kind = CtrlKind::Edit, .limit = Dlg::kLabelLength, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "User List &2:", .row = 3, .col = 0},
    {.id = Label(3), .kind = CtrlKind::Edit, .limit = Dlg::kLabelLength, .row = 3, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Document Manager Setup", .controls = kControls};

}  // namespace

FileMgtSetupDlg::FileMgtSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned FileMgtSetupDlg::InitControls()
{
    for (int n = 0; n < FileMgtRec::USER_LABELS_COUNT; ++n) {
        ControlEdit& edit = m_labels[static_cast<std::size_t>(n)];
        edit.Attach(this, Label(n), kLabelLength);
        // The text keeps its '&' and ':' here, so the user edits the label as it is stored and not
        // the stripped caption.
        edit.SetText(FileMgtRec::GetUserLabel(n));
    }
    return Label(0);
}

bool FileMgtSetupDlg::CheckOK()
{
    // All four are written, changed or not, so a default left as it was is handed over as an
    // explicit entry too.
    for (int n = 0; n < FileMgtRec::USER_LABELS_COUNT; ++n)
        (void)FileMgtRec::SetUserLabel(n, m_labels[static_cast<std::size_t>(n)].GetText());
    WinApp* app = WinApp::TheApp();
    // Sent after the last write, because FileMgtVol::SetupFields reads the labels back from the
    // settings and would otherwise pick up old ones.
    TableDoc::NotifySettingsChanged(app ? app->GetDocTemplate(FileMgtVol::kViewType) : nullptr, nullptr);
    return true;
}

void RunDocumentManagerSetup(QWidget* parent)
{
    FileMgtSetupDlg dlg(parent);
    (void)dlg.Execute();   // OK stores the labels itself
}
