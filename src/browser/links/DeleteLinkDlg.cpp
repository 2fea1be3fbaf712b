/*
 * Asks whether a deletion takes only the link or history item, or the linked record as well. The
 * constructor picks one of two templates, which differ in id and wording, and the rest of the
 * class serves both. InitControls presets the choice and CheckOK stores it for IsLinkOnly.
 */
#include "browser/links/DeleteLinkDlg.h"

#include "framework/base/ControlId.h"

#include <QRadioButton>

namespace {

using D = DeleteLinkDlg;
// Both control tables must use the same radio ids, since InitControls and CheckOK look up
// kIdLinkOnly without knowing which template is shown.
constexpr CtrlSpec kLinkControls[] = {
    {.id = D::kIdLinkOnly, .kind = CtrlKind::Radio, .caption = "&Link Only", .style = kCtlGroup, .row = 0, .col = 0},
    {.id = D::kIdWithRecord, .kind = CtrlKind::Radio, .caption = "Link and Linked &Record", .row = 1, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
};
constexpr CtrlSpec kHistoryControls[] = {
    {.id = D::kIdLinkOnly, .kind = CtrlKind::Radio, .caption = "&History Item Only", .style = kCtlGroup, .row = 0, .col = 0},
    {.id = D::kIdWithRecord, .kind = CtrlKind::Radio, .caption = "History Item and Linked &Record", .row = 1, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
};
constexpr DialogTemplate kLinkTemplate{.id = D::kLinksTemplateId, .caption = "Delete Link", .controls = kLinkControls};
constexpr DialogTemplate kHistoryTemplate{.id = D::kHistoryTemplateId, .caption = "Delete History Item",
                                          .controls = kHistoryControls};

}  // namespace

DeleteLinkDlg::DeleteLinkDlg(QWidget* parent, bool bLinks)
    : Dialog(parent, bLinks ? kLinkTemplate : kHistoryTemplate)
{
}

unsigned DeleteLinkDlg::InitControls()
{
    // Starts on the choice that keeps the linked record, so pressing OK straight away removes the
    // least.
    if (auto* radio = FindControlAs<QRadioButton>(this, kIdLinkOnly))
        radio->setChecked(true);
    return 0;
}

bool DeleteLinkDlg::CheckOK()
{
    const auto* radio = FindControlAs<QRadioButton>(this, kIdLinkOnly);
    m_bLinkOnly = radio && radio->isChecked();
    return true;
}
