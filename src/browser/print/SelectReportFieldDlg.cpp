/*
 * Fills a list with the display names of the fields that may be chosen and, when OK is checked,
 * turns the current item back into a field number. That number is copied to m_field, so GetField
 * does not need the list.
 */
#include "browser/print/SelectReportFieldDlg.h"

#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/ResString.h"

#include <QListWidget>

namespace {

enum : unsigned { kSortTitleId = 12950 };  // "Select Sort Field"

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Available Fields:", .row = 0, .col = 0},
    {.id = SelectReportFieldDlg::kIdFields, .kind = CtrlKind::List, .row = 1, .col = 0, .rowSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = SelectReportFieldDlg::kTemplateId, .caption = "Select Report Field",
                                   .controls = kControls};

}  // namespace

SelectReportFieldDlg::SelectReportFieldDlg(QWidget* parent, Volume& table, bool bSortField)
    : Dialog(parent, kTemplate), m_table(table), m_bSortField(bSortField)
{
}

unsigned SelectReportFieldDlg::InitControls()
{
    if (m_bSortField)
        setWindowTitle(LoadResString(kSortTitleId));
    auto* list = FindControlAs<QListWidget>(this, kIdFields);
    if (!list)
        return 0;
    for (std::uint16_t f = 1; f <= m_table.NumFields(); ++f) {
        const FieldDesc* field = m_table.GetField(f);
        if (!field->IsVisible() || (m_bSortField && (field->IsBlob() || field->IsExcluded())))
            continue;
        auto* item = new QListWidgetItem(field->GetDisplayName(), list);
        // The row does not tell the field, because skipped fields leave no row: with field 2
        // hidden, field 3 sits in row 1. The item therefore carries the number itself.
        item->setData(Qt::UserRole, f);
    }
    // OK without any choice then gives the first listed field.
    if (list->count() > 0)
        list->setCurrentRow(0);
    return kIdFields;
}

void SelectReportFieldDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdFields && IsDblClkNotify(command.code))
        PostOKCancel(true);
}

bool SelectReportFieldDlg::CheckOK()
{
    const auto* list = FindControlAs<QListWidget>(this, kIdFields);
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // Field numbers start at 1, which leaves 0 free for no choice. An empty list does not hold OK
    // back, so callers must expect 0.
    m_field = item ? static_cast<std::uint16_t>(item->data(Qt::UserRole).toUInt()) : 0;
    return true;
}
