/*
 * Edits a copy of a filter and stores it on OK. InitControls fills the field and comparison lists,
 * AddExpression builds an expression from the three inputs and tests it against the table, and
 * RemoveExpression takes out the selected one. Both change m_filter first and then rebuild the
 * visible list from it, so list rows and vector positions agree. CheckOK tests the name and the
 * expression count before SaveFilter writes the filter and gives a new one its uid.
 */
#include "browser/find/DefineFilterDlg.h"

#include "browser/layout/FieldPickList.h"
#include "browser/find/FilterStore.h"
#include "browser/find/FilterVol.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Positions are grid cells. The expression list starts at row 5 and spans 3 rows, 5 to 7, so the
// Remove button stands at row 8; a larger span means moving the rows below it.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Name:", .row = 0, .col = 0},
    {.id = DefineFilterDlg::kIdName, .kind = CtrlKind::Edit, .limit = FilterVol::kMaxName, .row = 0, .col = 1,
     .colSpan = 3},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "E&xpression", .row = 1, .col = 0, .colSpan = 4},
    {.id = DefineFilterDlg::kIdField, .kind = CtrlKind::DropList, .row = 2, .col = 0},
    {.id = DefineFilterDlg::kIdOp, .kind = CtrlKind::DropList, .row = 2, .col = 1},
    {.id = DefineFilterDlg::kIdValue, .kind = CtrlKind::Edit, .limit = DefineFilterDlg::kValueLimit, .row = 2,
     .col = 2, .colSpan = 2},
    {.id = DefineFilterDlg::kIdAnd, .kind = CtrlKind::Button, .caption = "&And", .row = 3, .col = 2},
    {.id = DefineFilterDlg::kIdOr, .kind = CtrlKind::Button, .caption = "&Or", .row = 3, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Filter:", .row = 4, .col = 0},
    {.id = DefineFilterDlg::kIdExpressions, .kind = CtrlKind::List, .row = 5, .col = 0, .rowSpan = 3, .colSpan = 4},
    {.id = DefineFilterDlg::kIdRemove, .kind = CtrlKind::Button, .caption = "&Remove Expression", .row = 8, .col = 0,
     .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 9, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 9, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 9, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = DefineFilterDlg::kTemplateId, .caption = "Define Filter",
                                   .controls = kControls};

}  // namespace

// The table and the layout are held by reference and must outlive the dialog; the filter is the
// dialog's own copy.
DefineFilterDlg::DefineFilterDlg(QWidget* parent, Volume& table, Layout& layout, RowFilter filter)
    : Dialog(parent, kTemplate), m_table(table), m_layout(layout), m_filter(std::move(filter))
{
}

unsigned DefineFilterDlg::InitControls()
{
    SetItemText(kIdName, m_filter.name);
    if (auto* fields = FindControlAs<QComboBox>(this, kIdField)) {
        for (const FieldPick& pick : BuildFieldPicks(m_table, m_layout, FieldPickRule::kFind)) {
            // Of the BLOB kinds only memos are offered as fields to compare.
            const std::uint16_t kind = m_table.GetField(pick.field)->GetStorageKind();
            if (IsBlobKind(kind) && kind != kFieldMemo)
                continue;
            // The field number travels as item data because list positions differ from it: when
            // the second pick is skipped, position 1 holds the third pick's field.
            fields->addItem(pick.text, pick.field);
        }
        // An empty list gets no selection, and UpdateControls then keeps both add buttons
        // disabled.
        fields->setCurrentIndex(fields->count() > 0 ? 0 : -1);
    }
    if (auto* ops = FindControlAs<QComboBox>(this, kIdOp)) {
        for (const FilterOpInfo& info : kFilterOps)
            ops->addItem(QString::fromLatin1(info.text), static_cast<int>(info.op));
        ops->setCurrentIndex(0);
    }
    FillExpressions();
    UpdateControls();
    return kIdName;
}

void DefineFilterDlg::FillExpressions()
{
    auto* list = FindControlAs<QListWidget>(this, kIdExpressions);
    if (!list)
        return;
    // Clearing also drops the current row, so the callers run UpdateControls afterwards to set the
    // Remove button again.
    list->clear();
    // The whole list is described anew because the first expression is shown differently: after
    // row 0 is removed, the former row 1 must be described as the first.
    for (std::size_t i = 0; i < m_filter.expressions.size(); ++i)
        list->addItem(RowFilter::DescribeExpr(m_table, m_filter.expressions[i], i == 0));
}

void DefineFilterDlg::UpdateControls()
{
    const auto* ops = FindControlAs<QComboBox>(this, kIdOp);
    const auto* fields = FindControlAs<QComboBox>(this, kIdField);
    const auto* value = FindControlAs<QLineEdit>(this, kIdValue);
    const auto* list = FindControlAs<QListWidget>(this, kIdExpressions);
    // Some comparisons take no value. For these the value edit is disabled and a chosen field
    // alone is enough to add the expression; for the others the edit must hold text.
    const bool bValue = ops && ops->currentIndex() >= 0 && InfoOf(static_cast<FilterOp>(ops->currentData().toInt())).bValue;
    EnableItem(kIdValue, bValue);
    const bool bCanAdd = fields && fields->currentIndex() >= 0 && (!bValue || (value && !value->text().isEmpty()));
    EnableItem(kIdAnd, bCanAdd);
    // Or needs an earlier expression to join to, so an empty filter can only be started with And.
    EnableItem(kIdOr, bCanAdd && !m_filter.expressions.empty());
    EnableItem(kIdRemove, list && list->currentRow() >= 0);
}

void DefineFilterDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdValue:
        // Other notifications of the edit are passed over, as only a changed text can alter which
        // buttons are available.
        if (IsEditChangeNotify(command.code))
            UpdateControls();
        break;
    case kIdField:
    case kIdOp:
    case kIdExpressions:
        if (IsSelChangeNotify(command.code))
            UpdateControls();
        break;
    default: break;
    }
}

bool DefineFilterDlg::OnDialogCommand(const CommandRecord& command)
{
    // Commands that arrive before the controls are ready are declined, since the handlers read the
    // controls.
    if (!AreControlsReady())
        return false;
    switch (command.id) {
    case kIdAnd: AddExpression(false); return true;
    case kIdOr: AddExpression(true); return true;
    case kIdRemove: RemoveExpression(); return true;
    default: return false;
    }
}

void DefineFilterDlg::AddExpression(bool bOr)
{
    const auto* fields = FindControlAs<QComboBox>(this, kIdField);
    const auto* ops = FindControlAs<QComboBox>(this, kIdOp);
    auto* value = FindControlAs<QLineEdit>(this, kIdValue);
    if (!fields || !ops || !value || fields->currentIndex() < 0 || ops->currentIndex() < 0)
        return;
    FilterExpr expr;
    // The first expression has nothing before it to join to, so its Or is dropped even if the
    // command came in some other way than by the disabled button.
    expr.bOr = bOr && !m_filter.expressions.empty();
    expr.field = static_cast<std::uint16_t>(fields->currentData().toUInt());
    expr.op = static_cast<FilterOp>(ops->currentData().toInt());
    // Text left over from an earlier comparison is not stored with one that takes no value.
    expr.value = InfoOf(expr.op).bValue ? value->text() : QString();
    // Refused here what the engine could not use: contains on a number, a
    // choice the field does not have.
    RowFilter probe;
    // The new expression is tested alone in a filter of its own, so a refusal leaves m_filter and
    // the list as they were and the typed text in place for correction.
    probe.expressions = {expr};
    DbRowQuery query;
    if (!probe.ToQuery(m_table, query)) {
        ErrorBox("Invalid value.");
        value->setFocus();
        return;
    }
    m_filter.expressions.push_back(expr);
    FillExpressions();
    value->clear();
    // Needed even when the value edit was already empty and clearing it changed nothing: the first
    // expression added makes Or available.
    UpdateControls();
}

void DefineFilterDlg::RemoveExpression()
{
    auto* list = FindControlAs<QListWidget>(this, kIdExpressions);
    const int row = list ? list->currentRow() : -1;
    // currentRow is -1 without a selection; the upper bound keeps the erase below within the
    // vector.
    if (row < 0 || row >= static_cast<int>(m_filter.expressions.size()))
        return;
    m_filter.expressions.erase(m_filter.expressions.begin() + row);
    FillExpressions();
    UpdateControls();
}

bool DefineFilterDlg::CheckOK()
{
    const auto* edit = FindControlAs<QLineEdit>(this, kIdName);
    // The trimmed name is the one tested and stored, so a name of blanks counts as empty.
    const QString name = edit ? edit->text().trimmed() : QString();
    if (name.isEmpty()) {
        WarningBox(kNoNameId);
        return false;
    }
    // The filter's own uid is left out of the comparison, so an existing filter can be saved under
    // its unchanged name. A new filter has uid 0, which no listed filter has.
    if (FilterNameTaken(m_table, name, m_filter.uid)) {
        WarningBox(kNameTakenId, name.toUtf8().constData());
        return false;
    }
    if (m_filter.expressions.empty()) {
        WarningBox(kNoExpressionId);
        return false;
    }
    // The name must be set before the save, which stores what m_filter holds. When the save fails,
    // CheckOK answers false.
    m_filter.name = name;
    return SaveFilter(m_table, m_filter);
}
