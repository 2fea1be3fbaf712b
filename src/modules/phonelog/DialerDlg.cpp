/*
 * Starts a call on a typed number or a speed dial entry, and lets the user maintain those entries.
 * Execute opens the table, and InitControls copies its usable records into m_entries, from which
 * FillList builds the list. A list row carries its record's uid, and Selected leads from the row
 * back to the entry. Adding, editing and deleting must keep the table, m_entries and the list in
 * step. Dialling or answering ends the dialog.
 */
#include "modules/phonelog/DialerDlg.h"

#include "util/AppIdentity.h"
#include "framework/base/NotifyCodes.h"
#include "framework/comms/DialSettings.h"
#include "modules/contacts/ContactPageDlg.h"
#include "modules/dial/DialFormat.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "modules/phonelog/SpeedDialNumberDlg.h"
#include "modules/phonelog/SpeedDialRec.h"
#include "util/MessageBox.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>

namespace {

using Dlg = DialerDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 603, .kind = CtrlKind::GroupBox, .caption = "Manual Dialing", .row = 0, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Phone Number:", .row = 1, .col = 0},
    {.id = Dlg::kIdNumber, .kind = CtrlKind::Combo, .limit = 25, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Dial &Format:", .row = 2, .col = 0},
    {.id = Dlg::kIdFormat, .kind = CtrlKind::DropList, .row = 2, .col = 1},
    {.id = 602, .kind = CtrlKind::GroupBox, .caption = "&Speed Dialing", .row = 3, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdList, .kind = CtrlKind::List, .row = 4, .col = 0, .rowSpan = 3, .colSpan = 2},
    {.id = Dlg::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add...", .row = 4, .col = 2},
    {.id = Dlg::kIdEdit, .kind = CtrlKind::Button, .caption = "&Edit...", .row = 5, .col = 2},
    {.id = Dlg::kIdDelete, .kind = CtrlKind::Button, .caption = "&Delete", .row = 6, .col = 2},
    {.id = Dlg::kIdDial, .kind = CtrlKind::DefButton, .caption = "D&ial...", .row = 0, .col = 2},
    {.id = Dlg::kIdClose, .kind = CtrlKind::Button, .caption = "C&lose", .row = 1, .col = 2},
    {.id = Dlg::kIdIncoming, .kind = CtrlKind::Button, .caption = "I&ncoming...", .row = 2, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Dialer", .controls = kControls};

const QString kManualList = QStringLiteral("__Manual Dialing__");

// Also the sort key of FillList: entries of one name are ordered by label, and the tab sorts below
// letters, so "Ann" comes before "Anna".
QString LineText(const DialerDlg::Entry& entry) { return entry.displayName + QLatin1Char('\t') + entry.label; }

} // namespace

DialerDlg::DialerDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

DialerDlg::~DialerDlg() { (void)m_table.Close(); }

bool DialerDlg::Execute()
{
    // InitControls reads the records, so the table must be open before the base class runs the
    // dialog.
    if (!m_table.Open())
        return false;   // the table has said why: the Dialer closes as with Cancel
    return Dialog::Execute();
}

unsigned DialerDlg::InitControls()
{
    m_number.Attach(this, kIdNumber, kManualList);
    m_format.Attach(this, kIdFormat);
    FillDialFormatList(m_format);
    SelectDialFormat(m_format, GetLastFormat());
    m_list.Attach(this, kIdList);
    // The record object is tied to the table: First and Next move the table, and Read then fetches
    // the row it stands on.
    SpeedDialRec entry(m_table);
    for (DbResult r = m_table.First(); r == kDbOk; r = m_table.Next()) {
        // Records that cannot be read or have no number are left out, as there is nothing to dial.
        if (entry.Read() != kDbOk || entry.GetString(FID_SPEEDDIAL_PHONE).isEmpty())
            continue;
        m_entries.push_back({entry.GetDisplayName(), entry.GetLabel(),
                             static_cast<std::uint16_t>(entry.GetShort(FID_SPEEDDIAL_PHONE_SETUP)),
                             entry.GetString(FID_SPEEDDIAL_PHONE), entry.GetUid(),
                             entry.GetLong(FID_SPEEDDIAL_CONTACT_UID)});
    }
    // Preselects the entry whose number already stands in the combo. Uid 0 means none, and of
    // several entries with that number the last one read wins.
    std::int32_t select = 0;
    const QString typed = m_number.GetEditText();
    for (const Entry& e : m_entries)
        if (!typed.isEmpty() && e.number == typed)
            select = e.uid;
    FillList(select);
    UpdateButtons();
    return kIdNumber;
}

void DialerDlg::FillList(std::int32_t selectUid)
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return LineText(a).compare(LineText(b), Qt::CaseInsensitive) < 0; });
    m_list.ResetContent();
    for (const Entry& e : m_entries)
        m_list.AddItem(LineText(e), static_cast<std::uint32_t>(e.uid), e.uid == selectUid && selectUid != 0);
}

// The result points into m_entries, so it must not be used after the vector is sorted, extended or
// erased from.
const DialerDlg::Entry* DialerDlg::Selected() const
{
    const int index = m_list.GetCurSel();
    if (index < 0)
        return nullptr;
    const auto uid = static_cast<std::int32_t>(m_list.GetItemData(index));
    for (const Entry& e : m_entries)
        if (e.uid == uid)
            return &e;
    return nullptr;
}

void DialerDlg::ShowSelected()
{
    // Without a selection the typed number and format stay as they are.
    if (const Entry* e = Selected()) {
        m_number.Combo()->setEditText(e->number);
        SelectDialFormat(m_format, e->format);
    }
    UpdateButtons();
}

void DialerDlg::UpdateButtons()
{
    const Entry* e = Selected();
    EnableItem(kIdDelete, e != nullptr);
    // An entry that comes from a contact cannot be edited here, though it can be deleted.
    EnableItem(kIdEdit, e != nullptr && e->contactUid == 0);
    QWidget* focus = focusWidget();
    if (!e && (focus == Item(kIdEdit) || focus == Item(kIdDelete)))
        Item(kIdAdd)->setFocus();
}

void DialerDlg::Dial()
{
    const QString number = m_number.GetEditText();
    if (number.trimmed().isEmpty()) {
        WarningBox(kCannotBeBlankId);
        m_number.Widget()->setFocus();
        return;
    }
    LearnIntoList(m_number);
    const auto format = static_cast<std::uint16_t>(m_format.GetItemData());
    // InitControls selects this format the next time the Dialer opens.
    SetLastFormat(format);
    const Entry* e = Selected();
    // The call gets the Dialer's own parent, because the Dialer ends as soon as the call is
    // started.
    QWidget* parent = parentWidget();
    SpeedDialRec entry(m_table);
    // The name and contact go along only while the number is exactly the selected entry's; one
    // changed after selecting counts as typed by hand. FindUid returns 0 when it finds the record
    // and puts the table on it for Read. If either fails, the number is still dialled, without a
    // name.
    if (e && e->number == number && m_table.FindUid(e->uid) == 0 && entry.Read() == kDbOk) {
        const LinkInfo link = entry.GetContactLink();
        (void)StartPhoneCall(parent, number, format, entry.GetString(FID_SPEEDDIAL_LAST_NAME),
                             entry.GetString(FID_SPEEDDIAL_FIRST_NAME), entry.GetString(FID_SPEEDDIAL_TITLE),
                             entry.GetString(FID_SPEEDDIAL_COMPANY), link.uid != 0 ? &link : nullptr, false);
    } else {
        (void)StartPhoneCall(parent, number, format, QString(), QString(), QString(), QString(), nullptr, false);
    }
    EndDialog(IDCANCEL);
}

void DialerDlg::AddOrEdit(bool bEdit)
{
    const Entry* e = bEdit ? Selected() : nullptr;
    // Repeats the rule of the Edit button, so the method holds however it is called.
    if (bEdit && (!e || e->contactUid != 0))
        return;
    // Uid 0 asks for a new entry.
    SpeedDialNumberDlg number(this, m_table, e ? e->uid : 0);
    if (!number.Execute())
        return;
    // The final 0 is the contact uid: an entry made or changed here belongs to no contact and
    // stays editable.
    Entry changed{number.GetDisplayName(), number.GetLabel(), number.GetFormat(), number.GetNumber(), number.GetUid(), 0};
    if (e)
        *std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& x) { return x.uid == changed.uid; }) = changed;
    else
        m_entries.push_back(changed);
    // The whole list is rebuilt because a changed name may sort elsewhere.
    FillList(changed.uid);
    ShowSelected();
}

void DialerDlg::DeleteSelected()
{
    const Entry* e = Selected();
    if (!e)
        return;
    // Copied, because the entry that e points to is erased below.
    const std::int32_t uid = e->uid;
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(),
                       PhoneLogText(kAskDeleteSpeedDialId)) != IDYES)
        return;
    // The record may have gone since the list was filled; a successful find also places the table
    // on the record that DeleteRecord removes.
    if (m_table.FindUid(uid) != 0) {
        WarningBox(kSpeedDialGoneId, static_cast<long>(uid));
        return;
    }
    if (m_table.DeleteRecord() != kDbOk)
        return;
    const int index = m_list.GetCurSel();
    std::erase_if(m_entries, [uid](const Entry& x) { return x.uid == uid; });
    m_list.DeleteItem(index);
    // The selection stays at the same place: deleting row 2 of rows 0 to 4 selects the new row 2,
    // deleting row 4 selects row 3.
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(std::min(index, m_list.GetCount() - 1));
    ShowSelected();
}

void DialerDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdList:
        // A reselect counts like a change, so it brings back the entry's number and format after
        // the user has typed over them.
        if (command.code == kNotifySelChange || command.code == kNotifyListReselect) {
            ShowSelected();
        } else if (command.code == kNotifyDblClk) {
            // Must come before Dial, which takes the number from the combo and not from the list.
            ShowSelected();
            Dial();
        }
        return;
    case kIdDial: Dial(); return;
    case kIdIncoming:
        (void)AnswerCall(parentWidget());
        EndDialog(IDCANCEL);
        return;
    case kIdAdd: AddOrEdit(false); return;
    case kIdEdit: AddOrEdit(true); return;
    case kIdDelete: DeleteSelected(); return;
    default: return;
    }
}

void RunDialer(QWidget* parent)
{
    // A local object, so its destructor closes the table on return, whichever way the dialog
    // ended.
    DialerDlg dialer(parent);
    (void)dialer.Execute();
}
