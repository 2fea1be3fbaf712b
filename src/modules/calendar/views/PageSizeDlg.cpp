/*
 * Edits a page size in inches and hands it back as whole hundredths in the public members.
 * InitControls fills the fields from the settings, UpdateOK follows each edit, and CheckOK
 * converts and checks the values before it stores them. Nothing here writes to the settings, so
 * the caller has to take the result from the members.
 */
#include "modules/calendar/views/PageSizeDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "modules/calendar/CalendarSettings.h"
#include "util/MessageBox.h"

#include <QWidget>

#include <cmath>

namespace {

enum : unsigned { kIdOK = 1, kIdCancel = 2, kWidthTooSmallId = 5109, kHeightTooSmallId = 5110 };

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Name:", .row = 0, .col = 0},
    {.id = PageSizeDlg::kIdName, .kind = CtrlKind::Edit, .limit = 100, .row = 0, .col = 1, .colSpan = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Width:", .row = 1, .col = 0},
    {.id = PageSizeDlg::kIdWidth, .kind = CtrlKind::Edit, .limit = 6, .row = 1, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Height:", .row = 1, .col = 2},
    {.id = PageSizeDlg::kIdHeight, .kind = CtrlKind::Edit, .limit = 6, .row = 1, .col = 3},
    {.id = kIdOK, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = kIdCancel, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = PageSizeDlg::kTemplateId, .caption = "Page Size", .controls = kControls};

// Inches to hundredths, cut; a value typed with two decimals is taken as
// typed (2.55 is 255, not the 254 its binary fraction would cut to).
int HundredthsOf(double inches) { return static_cast<int>(std::floor(inches * 100.0 + 1e-6)); }

// Blanks alone count as empty, in step with the trimmed name that CheckOK stores.
bool Filled(const ControlEdit& edit) { return !edit.GetText().trimmed().isEmpty(); }

} // namespace

PageSizeDlg::PageSizeDlg(QWidget* parent, const QString& name) : Dialog(parent, kTemplate), m_name(name) {}

unsigned PageSizeDlg::InitControls()
{
    m_nameEdit.Attach(this, kIdName, 100, FilterEdit::kAnything);
    m_widthEdit.Attach(this, kIdWidth, 2, 2, 1.0, 99.0);
    m_heightEdit.Attach(this, kIdHeight, 2, 2, 1.0, 99.0);
    const PageSize size = ReadPageSize(m_name);
    // Stored hundredths become inches: 850 shows as 8.5.
    m_widthEdit.SetValue(size.width * 0.01, false);
    m_heightEdit.SetValue(size.height * 0.01, false);
    m_nameEdit.SetText(m_name);
    // Sets the button's first state: a new size, still without a name, opens with OK disabled.
    UpdateOK();
    return 0;
}

void PageSizeDlg::UpdateOK()
{
    QWidget* ok = Item(kIdOK);
    const bool bEnable = Filled(m_nameEdit) && Filled(m_widthEdit) && Filled(m_heightEdit);
    // A disabled button cannot keep the focus, so it goes to Cancel first instead of wherever Qt
    // would send it.
    if (ok && !bEnable && ok->hasFocus()) {
        if (QWidget* cancel = Item(kIdCancel))
            cancel->setFocus();
    }
    EnableItem(kIdOK, bEnable);
}

bool PageSizeDlg::OnDialogCommand(const CommandRecord& command)
{
    if (command.id == kIdName || command.id == kIdWidth || command.id == kIdHeight) {
        UpdateOK();
        return false;
    }
    return false;
}

bool PageSizeDlg::CheckOK()
{
    const int width = HundredthsOf(m_widthEdit.GetValue());
    // 0.99 inch gives 99 and is refused, 1.00 gives 100 and passes. The focus returns to the field
    // at fault.
    if (width <= 99) {
        WarningBox(kWidthTooSmallId);
        m_widthEdit.Widget()->setFocus();
        return false;
    }
    const int height = HundredthsOf(m_heightEdit.GetValue());
    if (height <= 99) {
        WarningBox(kHeightTooSmallId);
        m_heightEdit.Widget()->setFocus();
        return false;
    }
    // Assigned only after both checks, so a refused OK leaves the members as they were.
    m_name = m_nameEdit.GetText().trimmed();
    m_width = width;
    m_height = height;
    return true;
}
