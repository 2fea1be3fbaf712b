/*
 * Searches a single field fixed at construction; the dialog only shows its name and leaves input
 * and search to FindDlg. The derived InitControls writes the label and then runs the base one.
 */
#include "browser/find/FindKeyDlg.h"

#include "browser/view/TableGrid.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"

#include <QFontDatabase>

namespace {

// The substring box exists but stays hidden, and FindDlg reads and writes the stored setting only
// through a visible box, so this dialog leaves that setting as it is.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Search Field:", .row = 0, .col = 0},
    {.id = FindDlg::kIdKeyName, .kind = CtrlKind::Label, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fi&nd What:", .row = 1, .col = 0},
    {.id = FindDlg::kIdValue, .kind = CtrlKind::Combo, .limit = FindDlg::kValueLimit, .row = 1, .col = 1},
    {.id = FindDlg::kIdChoice, .kind = CtrlKind::DropList, .style = kCtlHidden, .row = 2, .col = 1},
    {.id = FindDlg::kIdMatchCase, .kind = CtrlKind::CheckBox, .caption = "Match &Case", .style = kCtlHidden, .row = 3,
     .col = 0},
    {.id = FindDlg::kIdSubstring, .kind = CtrlKind::CheckBox, .caption = "Match as &Substring", .style = kCtlHidden,
     .row = 3, .col = 1},
    {.id = FindDlg::kIdFromTop, .kind = CtrlKind::Radio, .caption = "From &Top", .style = kCtlGroup, .row = 4,
     .col = 0},
    {.id = FindDlg::kIdFromCursor, .kind = CtrlKind::Radio, .caption = "Fro&m Cursor", .row = 4, .col = 1},
    {.id = FindDlg::kIdFindNext, .kind = CtrlKind::DefButton, .caption = "&Find Next", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = FindKeyDlg::kTemplateId, .caption = "Find", .controls = kControls};

}  // namespace

// Tagging is switched off because this template has no tag buttons.
FindKeyDlg::FindKeyDlg(QWidget* parent, TableGrid& grid, std::uint16_t keyField, bool bCloseOnFind)
    : FindDlg(parent, kTemplate, grid, false, bCloseOnFind), m_keyField(keyField)
{
}

unsigned FindKeyDlg::InitControls()
{
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdKeyName, &font);
    Volume& table = Grid().GetVolume();
    // A key field outside 1 to NumFields leaves the label empty; the base dialog makes the same
    // range test and keeps Find Next disabled.
    if (m_keyField >= 1 && m_keyField <= table.NumFields())
        SetItemText(kIdKeyName, table.GetField(m_keyField)->GetDisplayName());
    return FindDlg::InitControls();
}
