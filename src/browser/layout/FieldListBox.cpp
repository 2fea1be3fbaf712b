/*
 * Fills a list box with a table's fields in two passes, the layout's own columns first and the
 * rest of the table after them. Attach binds the list and remembers the table before it calls
 * Fill, which needs both. Fill can then be called again with other filters, since it empties the
 * list first.
 */
#include "browser/layout/FieldListBox.h"

#include "browser/base/BrowserAssert.h"
#include "browser/layout/Layout.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"

#include <algorithm>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, 41, 0);

// Redrawing of the list stays off while it is refilled.
class ListRedrawOff {
public:
    explicit ListRedrawOff(QWidget* list) : m_list(list) { m_list->setUpdatesEnabled(false); }
    // Runs on each way out of Fill. It switches updates on outright instead of restoring an
    // earlier state, so two of these must not be nested on one list.
    ~ListRedrawOff() { m_list->setUpdatesEnabled(true); }
    ListRedrawOff(const ListRedrawOff&) = delete;
    ListRedrawOff& operator=(const ListRedrawOff&) = delete;

private:
    QWidget* m_list;
};

}  // namespace

bool FieldListBox::VisibleOnly()
{
    const WinApp* app = WinApp::TheApp();
    return !(app && app->IsInternalMode());
}

bool FieldListBox::Attach(QWidget* dialog, unsigned id, Volume& table, bool bVisibleOnly, bool bIncludeBlobs,
                          Layout* layout, bool bIncludeExcluded)
{
    if (!FindControl(dialog, id))
        return false;
    ListBox::Attach(dialog, id);
    m_volume = &table;
    Fill(layout, bIncludeExcluded, bVisibleOnly, bIncludeBlobs);
    return true;
}

void FieldListBox::Fill(Layout* layout, bool bIncludeExcluded, bool bVisibleOnly, bool bIncludeBlobs)
{
    BrowserCheck(m_volume != nullptr, kSite | __LINE__, "poVol");
    ListRedrawOff redraw(List());
    ResetContent();
    Volume& table = *m_volume;
    if (layout) {
        for (const ColumnInfo& column : layout->Columns()) {
            // The visible-only filter is not applied in this pass: a hidden field that the layout
            // shows is still listed.
            const FieldDesc* field = table.GetField(static_cast<std::uint16_t>(column.field));
            if (!field || (field->IsExcluded() && !bIncludeExcluded) || (field->IsBlob() && !bIncludeBlobs))
                continue;
            // A layout may hold the same field in several columns; the first one gives the item.
            if (FindItemData(field->GetNumber()) >= 0)
                continue;
            AddItem(QStringLiteral("*") + field->GetDisplayName(), field->GetNumber());
        }
    }
    const std::uint16_t count = table.NumFields();
    for (std::uint16_t number = 1; number <= count; ++number) {
        const FieldDesc* field = table.GetField(number);
        if (!field || (field->IsExcluded() && !bIncludeExcluded))
            continue;
        // Tests the layout and not the list, so a column's field dropped by the first pass does
        // not come back here without its star.
        if (layout && std::ranges::any_of(layout->Columns(), [&](const ColumnInfo& c) { return c.field == number; }))
            continue;
        if ((bVisibleOnly && !field->IsVisible()) || (field->IsBlob() && !bIncludeBlobs))
            continue;
        AddItem(field->GetDisplayName(), number);
    }
    if (GetCount() > 0)
        SetCurSel(0);
}
