/*
 * Shows one speed-dial entry for editing and stores it when OK is pressed. The uid given at
 * construction steers both steps: 0 starts from the contact defaults and inserts a row, another
 * value loads that row and later modifies it. InitControls attaches the controls before it fills
 * them; CheckOK validates, copies the controls into a record and writes it. The table is shared
 * with other users of it, so no position in it is carried over from one step to the other. What
 * the getters return is set in CheckOK.
 */
#include "modules/phonelog/SpeedDialNumberDlg.h"

#include "modules/contacts/ContactPageDlg.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/dial/DialFormat.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "modules/phonelog/SpeedDialRec.h"
#include "util/MessageBox.h"

#include <QComboBox>

namespace {

using Dlg = SpeedDialNumberDlg;

// The edit limits equal the column widths of the table (35, 35, 25, 45, 25), so typed text fits
// its field. The label's 15 is SpeedDialRec::kLabelWidth, the front part of a wider column, and
// has to change together with it.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Last Name:", .row = 0, .col = 0},
    {.id = Dlg::kIdLastName, .kind = CtrlKind::Edit, .limit = 35, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&First Name:", .row = 1, .col = 0},
    {.id = Dlg::kIdFirstName, .kind = CtrlKind::Edit, .limit = 35, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Title:", .row = 2, .col = 0},
    {.id = Dlg::kIdTitle, .kind = CtrlKind::Combo, .limit = 25, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Company:", .row = 3, .col = 0},
    {.id = Dlg::kIdCompany, .kind = CtrlKind::Edit, .limit = 45, .row = 3, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Phone:", .row = 4, .col = 0},
    {.id = Dlg::kIdPhone, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "La&bel:", .row = 5, .col = 0},
    {.id = Dlg::kIdLabel, .kind = CtrlKind::Edit, .limit = 15, .row = 5, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fo&rmat:", .row = 6, .col = 0},
    {.id = Dlg::kIdFormat, .kind = CtrlKind::DropList, .row = 6, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Speed Dial Number", .controls = kControls};

const QString kTitleList = QStringLiteral("__Contact Title__");

} // namespace

SpeedDialNumberDlg::SpeedDialNumberDlg(QWidget* parent, SpeedDialVol& table, std::int32_t uid)
    : Dialog(parent, kTemplate), m_table(table), m_uid(uid)
{
}

unsigned SpeedDialNumberDlg::InitControls()
{
    m_lastName.Attach(this, kIdLastName, 35);
    m_firstName.Attach(this, kIdFirstName, 35);
    m_title.Attach(this, kIdTitle, kTitleList);
    m_company.Attach(this, kIdCompany, 45);
    m_phone.Attach(this, kIdPhone, 25);
    m_labelEdit.Attach(this, kIdLabel, SpeedDialRec::kLabelWidth);
    m_formatList.Attach(this, kIdFormat);
    // The list needs its items before SelectDialFormat below can choose one of them.
    FillDialFormatList(m_formatList);
    SpeedDialRec entry(m_table);
    // FindUid answers 0 when it has put the table on the row; Read then loads that row into the
    // buffer the getters use.
    if (m_uid != 0 && m_table.FindUid(m_uid) == 0 && entry.Read() == kDbOk) {
        m_lastName.SetText(entry.GetString(FID_SPEEDDIAL_LAST_NAME));
        m_firstName.SetText(entry.GetString(FID_SPEEDDIAL_FIRST_NAME));
        m_company.SetText(entry.GetString(FID_SPEEDDIAL_COMPANY));
        m_title.Combo()->setEditText(entry.GetString(FID_SPEEDDIAL_TITLE));
        m_phone.SetText(entry.GetString(FID_SPEEDDIAL_PHONE));
        m_labelEdit.SetText(entry.GetLabel());
        // The format is unsigned here but stored as a signed short. The two casts undo each other:
        // 32769 is stored as -32767 and comes back as 32769.
        SelectDialFormat(m_formatList, static_cast<std::uint16_t>(entry.GetShort(FID_SPEEDDIAL_PHONE_SETUP)));
    } else {
        // Also reached when a nonzero uid is not found or not readable; the dialog then opens with
        // defaults, and CheckOK looks the row up again before it writes.
        m_title.Combo()->setEditText(GetDefaultTitle());
        SelectDialFormat(m_formatList, static_cast<std::uint16_t>(GetDefaultPhoneSetup(0)));
    }
    return kIdLastName;
}

bool SpeedDialNumberDlg::CheckOK()
{
    // Trimming serves this test alone: a number of blanks is refused, but a real one is stored
    // with the blanks typed around it.
    if (m_phone.GetText().trimmed().isEmpty()) {
        WarningBox(kCannotBeBlankId);
        m_phone.Widget()->setFocus();
        return false;
    }
    // For an existing entry the row is read before the fields are set, so columns the dialog does
    // not show, such as the contact's uid and phone index, go back unchanged with Modify.
    SpeedDialRec entry(m_table);
    if (m_uid != 0) {
        // Found again by its id: the table's current record may be any other entry.
        if (m_table.FindUid(m_uid) != 0 || entry.Read() != kDbOk) {
            WarningBox(kSpeedDialGoneId, static_cast<long>(m_uid));
            return false;
        }
    } else {
        entry.Clear();
    }
    m_label = m_labelEdit.GetText();
    m_format = static_cast<std::uint16_t>(m_formatList.GetItemData());
    m_number = m_phone.GetText();
    LearnIntoList(m_title);
    const std::pair<std::uint16_t, QString> texts[] = {
        {FID_SPEEDDIAL_LAST_NAME, m_lastName.GetText()}, {FID_SPEEDDIAL_FIRST_NAME, m_firstName.GetText()},
        {FID_SPEEDDIAL_COMPANY, m_company.GetText()},    {FID_SPEEDDIAL_TITLE, m_title.GetEditText()},
        {FID_SPEEDDIAL_PHONE, m_number},
    };
    for (const auto& [field, text] : texts)
        if (entry.SetString(field, text) != kDbOk)
            return false;
    // SetLabel replaces the first 15 characters and puts the contact's file back behind them, so
    // an edited entry stays tied to its contact.
    if (entry.SetLabel(m_label) != kDbOk
        || entry.SetShort(FID_SPEEDDIAL_PHONE_SETUP, static_cast<std::int16_t>(m_format)) != kDbOk)
        return false;
    if (m_uid != 0) {
        if (entry.Modify() != kDbOk)
            return false;
    } else {
        if (entry.Insert(false) != 0)
            return false;
        // From here on the dialog stands for the inserted row: GetUid names it, and another
        // CheckOK would modify it instead of inserting a second one.
        m_uid = entry.GetUid();
    }
    m_displayName = entry.GetDisplayName();
    return true;
}
