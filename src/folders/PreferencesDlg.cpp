/*
 * Edits settings that live with other classes; the dialog owns none itself. InitControls attaches
 * the control members to their ids in the template and loads them through the getters of the
 * settings' owners; CheckOK reads the members back and calls the setters. Between the two,
 * UpdateOK follows edits of the run entries and disables OK while one of them is blank. A change
 * of the refresh time is also passed to the timer through the RefreshTimerControl seam, whose
 * default object does nothing.
 */
#include "folders/PreferencesDlg.h"

#include "browser/base/BrowserSettings.h"
#include "browser/dialog/DbDialog.h"
#include "framework/bars/SuperBar.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/stddialogs/PasswordDlg.h"
#include "framework/stddialogs/RunDlg.h"
#include "framework/paint/StdColors.h"
#include "platform/dbengine/DbSession.h"

#include <QComboBox>

namespace {

// Lets CheckOK call the seam without testing whether a real timer is registered.
class NoRefreshTimer final : public RefreshTimerControl {
public:
    void UpdateRefreshTimer() override {}
};

// The hidden controls still exist, so InitControls can attach them and CheckOK reads them back
// like the visible ones.
constexpr std::uint32_t kHideOff = kCtlHidden | kCtlDisabled;

// The run labels (10377 to 10380) and the program names (10381 to 10384) must keep consecutive
// ids, because the code reaches them as first id plus type. Type 3 is 10380 and 10384, so a fifth
// label would fall on the first program name.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Label", .row = 0, .col = 0},
    {.id = 0, .kind = CtrlKind::Label, .caption = "EXE Name", .row = 0, .col = 1},
    {.id = 10377, .kind = CtrlKind::Edit, .row = 1, .col = 0},
    {.id = 10381, .kind = CtrlKind::Edit, .limit = 260, .row = 1, .col = 1},
    {.id = 10378, .kind = CtrlKind::Edit, .row = 2, .col = 0},
    {.id = 10382, .kind = CtrlKind::Edit, .limit = 260, .row = 2, .col = 1},
    {.id = 10379, .kind = CtrlKind::Edit, .row = 3, .col = 0},
    {.id = 10383, .kind = CtrlKind::Edit, .limit = 260, .row = 3, .col = 1},
    {.id = 10380, .kind = CtrlKind::Edit, .row = 4, .col = 0},
    {.id = 10384, .kind = CtrlKind::Edit, .limit = 260, .row = 4, .col = 1},
    {.id = 10467, .kind = CtrlKind::CheckBox, .caption = "Create &Links and History", .row = 5, .col = 0},
    {.id = 10387, .kind = CtrlKind::CheckBox, .caption = "Sa&ve Desktop on Exit", .row = 5, .col = 1},
    {.id = 10478, .kind = CtrlKind::CheckBox, .caption = "Display T&oolbar ToolTips", .row = 6, .col = 0},
    {.id = 10386, .kind = CtrlKind::CheckBox, .caption = "&Use Custom Scroll Bars", .row = 6, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Tag Color:", .row = 7, .col = 0},
    {.id = 10385, .kind = CtrlKind::DropList, .row = 7, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Search Timeout:", .row = 8, .col = 0},
    {.id = 10466, .kind = CtrlKind::Edit, .limit = 5, .row = 8, .col = 1},
    {.id = 10494, .kind = CtrlKind::Radio, .caption = "Don't &check for duplicates", .style = kCtlGroup, .row = 9, .col = 0},
    {.id = 10495, .kind = CtrlKind::Radio, .caption = "Sho&w all duplicates", .row = 10, .col = 0},
    {.id = 10496, .kind = CtrlKind::Radio, .caption = "S&kip all duplicates", .row = 11, .col = 0},
    {.id = 10468, .kind = CtrlKind::CheckBox, .caption = "&Confirm Add/Edit Cancel Action", .style = kHideOff, .row = 9, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "R&efresh views every", .style = kHideOff, .row = 10, .col = 1},
    {.id = 10470, .kind = CtrlKind::Edit, .style = kHideOff, .limit = 4, .row = 11, .col = 1},
    {.id = 2968, .kind = CtrlKind::CheckBox, .caption = "Use &As Shell", .style = kCtlDisabled, .row = 12, .col = 0},
    {.id = 163, .kind = CtrlKind::Button, .caption = "&Password...", .row = 12, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 13, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 13, .col = 1},
};

constexpr DialogTemplate kTemplate{.id = PreferencesDlg::kTemplateId, .caption = "Preferences", .controls = kControls};

bool HoldsMoreThanBlanks(const ControlEdit& edit) { return !edit.GetText().trimmed().isEmpty(); }

}  // namespace

template <> RefreshTimerControl& Seam<RefreshTimerControl>::Default()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NoRefreshTimer none;
    return none;
}

const DialogTemplate& PreferencesDlg::Template() { return kTemplate; }

PreferencesDlg::PreferencesDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

PreferencesDlg::PreferencesDlg(QWidget* parent, const DialogTemplate& tmpl) : Dialog(parent, tmpl) {}

bool PreferencesDlg::IsChecked(const CheckBox& box) const
{
    // When GetTriState returns false the box counts as unchecked, whatever it put in the flag.
    bool bChecked = false;
    return box.GetTriState(&bChecked) && bChecked;
}

unsigned PreferencesDlg::InitControls()
{
    m_searchTimeout.Attach(this, kIdSearchTimeout, 5, 0, 99999);
    m_searchTimeout.SetValue(static_cast<std::int32_t>(GetSearchTimeout()), false);
    m_refresh.Attach(this, kIdRefresh, 4, 0, 9999);
    m_refresh.SetValue(GetRefreshTime(), false);
    for (int type = 0; type < kRunTypes; ++type) {
        m_labels[type].Attach(this, kIdFirstLabel + type);
        m_labels[type].SetText(GetRunLabel(type));
        m_exeNames[type].Attach(this, kIdFirstExe + type, 260);
        m_exeNames[type].SetText(GetRunExeName(type));
    }
    // White would not show a tag.
    m_tagColor.Attach(this, kIdTagColor);
    m_tagColor.Fill(-1);
    m_tagColor.Combo()->removeItem(m_tagColor.FindItemData(kWhiteIndex));
    const int index = GetStdColorIndex(GetTagColor());
    // A stored colour without an entry, such as the removed white, falls back to the first entry;
    // the search must therefore follow the removal.
    if (m_tagColor.FindItemData(static_cast<std::uint32_t>(index), true) < 0)
        m_tagColor.SetCurSel(0);
    const struct { CheckBox* box; unsigned id; bool bOn; } boxes[] = {
        {&m_custScrollBar, kIdCustScrollBar, GetCustScrollBar() != 0},
        {&m_saveDesktop, kIdSaveDesktop, MDIFrame::GetSaveDesktopOnExit()},
        {&m_confirmCancel, kIdConfirmCancel, DbDialog::GetConfirmDlgCancel()},
        {&m_createLinks, kIdCreateLinks, GetCreateLinks() != 0},
        {&m_toolTips, kIdToolTips, GetShowToolTips()},
    };
    for (const auto& b : boxes) {
        b.box->Attach(this, b.id);
        b.box->SetTriState(true, b.bOn);
    }
    m_duplicates.Init(this, kIdNoDuplicates, 3);
    // Two settings make one choice of three, and checking turned off wins whatever the skip
    // setting is. Check 1 with skip 0 selects 10495, check 1 with skip 1 selects 10496.
    m_duplicates.SetCheckedId(GetCheckDuplicates() == 0 ? kIdNoDuplicates
                              : GetSkipDuplicates() != 0 ? kIdSkipDuplicates
                                                         : kIdShowDuplicates);
    if (QWidget* shell = Item(kIdUseAsShell))
        shell->setToolTip(QStringLiteral("The desktop session chooses its own shell; Tessary cannot take its place."));
    UpdateOK();
    return 0;
}

void PreferencesDlg::UpdateOK()
{
    bool bAll = true;
    // Eight fields must be filled: a label and a program name for each of the four types.
    for (int type = 0; type < kRunTypes; ++type)
        bAll = bAll && HoldsMoreThanBlanks(m_labels[type]) && HoldsMoreThanBlanks(m_exeNames[type]);
    EnableItem(IDOK, bAll);
}

void PreferencesDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdPassword) {
        PasswordDlg dialog(this);
        dialog.Execute();
        return;
    }
    // Both ranges exclude their upper end: the labels run from 10377 to 10380, and 10381 already
    // belongs to the second range.
    if ((command.id >= kIdFirstLabel && command.id < kIdFirstLabel + kRunTypes)
        || (command.id >= kIdFirstExe && command.id < kIdFirstExe + kRunTypes))
        UpdateOK();
}

bool PreferencesDlg::CheckOK()
{
    // Every value is checked before anything is written.
    const int refresh = m_refresh.GetText().trimmed().toInt();
    if (refresh < GetMinRefreshTime() || refresh > GetMaxRefreshTime()) {
        WndMsgBox(this, MB_OK | MB_ICONEXCLAMATION, 0, 10471, GetMinRefreshTime(), GetMaxRefreshTime());
        return false;
    }
    for (int type = 0; type < kRunTypes; ++type) {
        WriteRunLabel(type, m_labels[type].GetText());
        WriteRunExeName(type, m_exeNames[type].GetText());
    }
    SetTagColor(GetStdColor(m_tagColor.GetColorIndex()));
    SetCustScrollBar(IsChecked(m_custScrollBar) ? 1 : 0);
    MDIFrame::SetSaveDesktopOnExit(IsChecked(m_saveDesktop));
    // The edit is attached with a range up to 99999 but the setting is capped at 65535, so 70000
    // is stored as 65535; empty text is stored as 0.
    SetSearchTimeout(static_cast<std::uint32_t>(qBound(0, m_searchTimeout.GetText().trimmed().toInt(), 65535)));
    // The setting is written first because the timer takes its period from it; an unchanged value
    // leaves the timer alone.
    if (refresh != GetRefreshTime()) {
        SetRefreshTime(refresh);
        Seam<RefreshTimerControl>::Get().UpdateRefreshTimer();
    }
    SetCreateLinks(IsChecked(m_createLinks) ? 1 : 0);
    SetShowToolTips(IsChecked(m_toolTips));
    const unsigned duplicates = m_duplicates.GetCheckedId();
    // Reverse of the mapping in InitControls: 10494 writes check 0 and skip 0, 10495 writes 1 and
    // 0, 10496 writes 1 and 1.
    SetCheckDuplicates(duplicates == kIdNoDuplicates ? 0 : 1);
    SetSkipDuplicates(duplicates == kIdSkipDuplicates ? 1 : 0);
    DbDialog::SetConfirmDlgCancel(IsChecked(m_confirmCancel));
    return true;
}

void RunPreferencesDlg(QWidget* parent)
{
    PreferencesDlg dialog(parent);
    dialog.Execute();
}
