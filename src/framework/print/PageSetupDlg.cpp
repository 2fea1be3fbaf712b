/*
 * Lets the user edit four page margins, kept as whole hundredths of an inch but shown in inches.
 * InitControls fills the edits from the members, and CheckOK reads them back, compares opposite
 * margins with the page size and only then stores them. A caller reads the result from the public
 * members.
 */
#include "framework/print/PageSetupDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "util/MessageBox.h"

#include <cmath>

namespace {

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
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 4},
};
constexpr DialogTemplate kTemplate {.id = PageSetupDlg::kTemplateId, .caption = "Page Setup", .controls = kControls};

// Left and right, then top and bottom: CheckOK adds neighbours in this order, which differs from
// the constructor's left, top, right, bottom.
constexpr unsigned kEditIds[4] = {PageSetupDlg::kIdLeft, PageSetupDlg::kIdRight, PageSetupDlg::kIdTop,
                                  PageSetupDlg::kIdBottom};

} // namespace

// A template passed in replaces the built-in one and needs the same four edit ids, because
// InitControls attaches to them.
PageSetupDlg::PageSetupDlg(QWidget* parent, int left, int top, int right, int bottom, const DialogTemplate* tmpl)
    : Dialog(parent, tmpl ? *tmpl : kTemplate), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
}

QSizeF PageSetupDlg::PageSizeInches()
{
    WinApp* app = WinApp::TheApp();
    const QPageLayout layout = app ? app->GetDevMode() : QPageLayout();
    // A default QPageLayout is invalid, so without an application or a stored layout the page
    // counts as upright Letter.
    if (!layout.isValid())
        return {8.5, 11.0};
    // The full rectangle follows the orientation: Letter on its side gives 11 by 8.5.
    return layout.fullRect(QPageLayout::Inch).size();
}

unsigned PageSetupDlg::InitControls()
{
    const int values[4] = {m_left, m_right, m_top, m_bottom};
    for (int i = 0; i < 4; ++i) {
        m_edits[i].Attach(this, kEditIds[i], 2, 2, 0.0, 6.0);
        m_edits[i].SetValue(values[i] * 0.01, false);
    }
    return 0;
}

bool PageSetupDlg::CheckOK()
{
    int values[4];
    // Rounding is needed because 0.29 * 100.0 falls just below 29 in binary and a plain cast would
    // store 28.
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<int>(std::lround(m_edits[i].GetValue() * 100.0));
    const QSizeF page = PageSizeInches();
    // Margins that exactly use up the page are refused too: on 8.5 inches, 425 + 425 reaches 850
    // and fails, while 424 + 425 passes.
    if ((values[0] + values[1]) >= page.width() * 100.0 || (values[2] + values[3]) >= page.height() * 100.0) {
        ErrorBox("The margins leave no room on the page (%.2f by %.2f inches).", page.width(), page.height());
        return false;
    }
    // Stored only after both checks, so a refused entry leaves the old margins in place.
    m_left = values[0];
    m_right = values[1];
    m_top = values[2];
    m_bottom = values[3];
    return true;
}
