/*
 * Edits the mail merge options and previews the salutation they give. InitControls fills the
 * controls from the settings, changes to the salutation controls rebuild the sample, and CheckOK
 * writes the settings back. Until then nothing is stored, so the sample must be built from the
 * controls and not from the settings.
 */
#include "modules/contacts/MailMergeSetupDlg.h"

#include "framework/base/NotifyCodes.h"
#include "modules/contacts/ContactSettings.h"
#include "util/ResString.h"

namespace {

using Dlg = MailMergeSetupDlg;

// The sample label has no caption because ShowSample sets its text.
constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdIncludeTitle, .kind = CtrlKind::CheckBox, .caption = "Include &Title", .row = 0, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdUseCommaFormat, .kind = CtrlKind::CheckBox, .caption = "Use &Comma Format", .row = 1, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdIncludePosition, .kind = CtrlKind::CheckBox, .caption = "Include &Position", .row = 2, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdIncludeSalutation, .kind = CtrlKind::CheckBox, .caption = "Include &Salutation", .row = 3, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Sa&lutation Text (i.e. Dear):", .row = 4, .col = 0},
    {.id = Dlg::kIdSalutationText, .kind = CtrlKind::Edit, .limit = Dlg::kTextLimit, .row = 4, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Salutation &End Text (i.e. :):", .row = 5, .col = 0},
    {.id = Dlg::kIdSalutationEnd, .kind = CtrlKind::Edit, .limit = Dlg::kTextLimit, .row = 5, .col = 1},
    {.id = Dlg::kIdSample, .kind = CtrlKind::Label, .row = 6, .col = 0, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Mail Merge Setup", .controls = kControls};

constexpr unsigned kSampleNameId = 5161;    // " John"
constexpr unsigned kSampleTitledId = 5162;  // " Mr. Smith"

// A check box without a widget counts as unchecked, so this may be called before Attach.
bool Checked(const CheckBox& box) { return box.Box() && box.Box()->isChecked(); }

}  // namespace

MailMergeSetupDlg::MailMergeSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

MailMergeSetupDlg::~MailMergeSetupDlg() = default;

unsigned MailMergeSetupDlg::InitControls()
{
    m_includeTitle.Attach(this, kIdIncludeTitle);
    m_includeTitle.SetTriState(true, GetIncludeTitle());
    m_useCommaFormat.Attach(this, kIdUseCommaFormat);
    m_useCommaFormat.SetTriState(true, GetUseCommaFormat());
    m_includePosition.Attach(this, kIdIncludePosition);
    m_includePosition.SetTriState(true, GetIncludePosition());
    m_includeSalutation.Attach(this, kIdIncludeSalutation);
    m_includeSalutation.SetTriState(true, GetIncludeSalutation());
    m_salutationText.Attach(this, kIdSalutationText, kTextLimit);
    m_salutationText.SetText(GetSalutationText());
    m_salutationEnd.Attach(this, kIdSalutationEnd, kTextLimit);
    m_salutationEnd.SetText(GetSalutationEnd());
    // Comes last because the sample reads the check boxes and edits filled above.
    ShowSample();
    return 0;
}

// Joins the start text, a sample name and the end text. The name strings begin with a space, so no
// separator is added: "Dear", the titled name and ":" give "Dear Mr. Smith:". The text is set even
// while the sample is hidden.
void MailMergeSetupDlg::ShowSample()
{
    const QString name = LoadResString(Checked(m_includeTitle) ? kSampleTitledId : kSampleNameId);
    SetItemText(kIdSample, m_salutationText.GetText() + name + m_salutationEnd.GetText());
    ShowItem(kIdSample, Checked(m_includeSalutation));
}

void MailMergeSetupDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdSalutationText:
    case kIdSalutationEnd:
        // Other notifications of the edits leave their text as it was and need no new sample.
        if (command.code == kNotifyEditChange)
            ShowSample();
        break;
    case kIdIncludeTitle:
    case kIdIncludeSalutation:
        ShowSample();
        break;
    // The comma format and position boxes end here, since the sample does not depend on them.
    default:
        break;
    }
}

// Stores the options without checking them, so OK is never refused here; empty texts are stored as
// they are.
bool MailMergeSetupDlg::CheckOK()
{
    SetIncludeTitle(Checked(m_includeTitle));
    SetUseCommaFormat(Checked(m_useCommaFormat));
    SetIncludePosition(Checked(m_includePosition));
    SetIncludeSalutation(Checked(m_includeSalutation));
    SetSalutationText(m_salutationText.GetText());
    SetSalutationEnd(m_salutationEnd.GetText());
    return true;
}
