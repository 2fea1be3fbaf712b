/*
 * Edits the calendar's margins and picks, changes or creates the page size it prints on. Each list
 * item's data tells a named size from the Create New entry, and that tag decides when a selection
 * or an OK leads into EditPageSize. The margins and the default size's name are stored by CheckOK,
 * whereas a page size is written as soon as its own dialog is accepted, so it stays even if this
 * dialog is then cancelled.
 */
#include "modules/calendar/views/CalendarPageSetupDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPrintArea.h"
#include "modules/calendar/views/PageSizeDlg.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kCreateNewTextId = 5103;   // " Create New Page Size..."

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Margins (inches)", .row = 0, .col = 0, .colSpan = 4},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Left:", .row = 1, .col = 0},
    {.id = PageSetupDlg::kIdLeft, .kind = CtrlKind::Edit, .limit = 5, .row = 1, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Right:", .row = 1, .col = 2},
    {.id = PageSetupDlg::kIdRight, .kind = CtrlKind::Edit, .limit = 5, .row = 1, .col = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Top:", .row = 2, .col = 0},
    {.id = PageSetupDlg::kIdTop, .kind = CtrlKind::Edit, .limit = 5, .row = 2, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Bottom:", .row = 2, .col = 2},
    {.id = PageSetupDlg::kIdBottom, .kind = CtrlKind::Edit, .limit = 5, .row = 2, .col = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Page si&ze:", .row = 3, .col = 0},
    {.id = CalendarPageSetupDlg::kIdPageSize, .kind = CtrlKind::DropList, .style = kCtlSort, .row = 3, .col = 1,
     .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = CalendarPageSetupDlg::kIdPageSizeButton, .kind = CtrlKind::Button, .caption = "Page Si&ze...", .row = 2,
     .col = 4},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 4},
};
constexpr DialogTemplate kTemplate{
    .id = CalendarPageSetupDlg::kTemplateId, .caption = "Page Setup", .controls = kControls};

} // namespace

// Delegates so that the settings are read once into one object, from which the base constructor's
// four arguments are taken.
CalendarPageSetupDlg::CalendarPageSetupDlg(QWidget* parent, const DialogTemplate* tmpl)
    : CalendarPageSetupDlg(parent, tmpl, ReadCalendarMargins())
{
}

// A template passed in must contain kIdPageSize, because InitControls attaches the list to that
// control.
CalendarPageSetupDlg::CalendarPageSetupDlg(QWidget* parent, const DialogTemplate* tmpl,
                                           const CalendarMargins& margins)
    : PageSetupDlg(parent, margins.left, margins.top, margins.right, margins.bottom, tmpl ? tmpl : &kTemplate)
{
}

unsigned CalendarPageSetupDlg::InitControls()
{
    m_pageSizes.Attach(this, kIdPageSize);
    for (const QString& name : PageSizeNames())
        m_pageSizes.AddItem(name, kPageSizeItem);
    m_pageSizes.AddItem(LoadResString(kCreateNewTextId), kCreateNewItem);
    const int chosen = m_pageSizes.FindString(GetDefaultPageSizeName(), true);
    // The found text is compared again, so only the exact name is selected. Otherwise the first
    // item is taken, which is the Create New entry, and OK will then ask for a size.
    m_pageSizes.SetCurSel(chosen >= 0 && m_pageSizes.GetItemText(chosen) == GetDefaultPageSizeName() ? chosen : 0);
    return PageSetupDlg::InitControls();
}

bool CalendarPageSetupDlg::EditPageSize()
{
    const int selected = m_pageSizes.GetCurSel();
    // No selection is treated like the Create New entry; the item data is read only for a valid
    // index.
    const bool bNew = selected < 0 || m_pageSizes.GetItemData(selected) != kPageSizeItem;
    const QString oldName = bNew ? QString() : m_pageSizes.GetItemText(selected);
    PageSizeDlg dlg(this, oldName);
    if (!dlg.Execute())
        return false;
    if (oldName.isEmpty()) {
        // The list is sorted, so the new item's place is known only from AddItem's result.
        const int index = m_pageSizes.AddItem(dlg.m_name, kPageSizeItem);
        m_pageSizes.SetCurSel(index);
    } else if (dlg.m_name != oldName) {
        // A rename: the size stored under the old name goes, and the write below stores it under
        // the new one. Without the delete both names would remain.
        DeletePageSize(oldName);
        m_pageSizes.SetItemText(dlg.m_name, selected, true);
    }
    // Reached by new, renamed and merely resized pages alike, so the measures are written in each
    // case.
    WritePageSize(dlg.m_name, dlg.m_width, dlg.m_height);
    return true;
}

bool CalendarPageSetupDlg::OnDialogCommand(const CommandRecord& command)
{
    if (command.id == kIdPageSizeButton && command.code == kNotifyClicked) {
        EditPageSize();
        return true;
    }
    // Picking the current entry again counts too: Create New may already be selected, and choosing
    // it then changes no selection. Picking a named size opens nothing.
    if (command.id == kIdPageSize && (command.code == kNotifySelChange || command.code == kNotifyComboReselect)) {
        const int selected = m_pageSizes.GetCurSel();
        if (selected >= 0 && m_pageSizes.GetItemData(selected) != kPageSizeItem)
            EditPageSize();
        return true;
    }
    return false;
}

bool CalendarPageSetupDlg::CheckOK()
{
    // Comes first, so a refusal by the base dialog leaves the stored settings as they were.
    if (!PageSetupDlg::CheckOK())
        return false;
    SetCalendarInt(kCalLeftMargin, m_left);
    SetCalendarInt(kCalTopMargin, m_top);
    SetCalendarInt(kCalRightMargin, m_right);
    SetCalendarInt(kCalBottomMargin, m_bottom);
    const int selected = m_pageSizes.GetCurSel();
    // OK with Create New still selected asks for the new size now; cancelling that dialog refuses
    // the OK.
    if (selected >= 0 && m_pageSizes.GetItemData(selected) != kPageSizeItem && !EditPageSize())
        return false;
    // EditPageSize has by now selected the new name; without it the Create New text would be
    // stored as the default size.
    SetDefaultPageSizeName(m_pageSizes.GetItemText());
    return true;
}
