/*
 * Asks whether links are copied along with rows. Callers reach it through Seam<CopyRowsQuestion>,
 * whose default object runs a CopyRowsDlg for each question. CheckOK saves the radio button's
 * state in m_copyLinks, and Ask passes it on once Execute has succeeded.
 */
#include "browser/links/CopyRowsDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "util/ResString.h"

#include <QRadioButton>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = CopyRowsDlg::kIdQuestion, .kind = CtrlKind::Label, .row = 0, .col = 0, .colSpan = 3},
    {.id = CopyRowsDlg::kIdDontCopyLinks, .kind = CtrlKind::Radio, .caption = "&Don't Copy Links",
     .style = kCtlGroup, .row = 1, .col = 0, .colSpan = 3},
    {.id = CopyRowsDlg::kIdCopyLinks, .kind = CtrlKind::Radio, .caption = "&Copy Links As Well", .row = 2, .col = 0,
     .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 3, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = CopyRowsDlg::kTemplateId, .caption = "Message", .controls = kControls};

class DialogQuestion final : public CopyRowsQuestion {
public:
    bool Ask(QWidget* parent, const QString& question, bool& bCopyLinks) override
    {
        CopyRowsDlg dlg(parent, question);
        // On Cancel bCopyLinks keeps the caller's value, so it means something only when Ask
        // returns true.
        if (!dlg.Execute())
            return false;
        bCopyLinks = dlg.CopyLinks();
        return true;
    }
};

}  // namespace

template <>
CopyRowsQuestion& Seam<CopyRowsQuestion>::Default()
{
    // The static object lives until the program ends, which keeps the returned reference valid; it
    // holds no state between questions.
    static DialogQuestion question;
    return question;
}

CopyRowsDlg::CopyRowsDlg(QWidget* parent, const QString& question)
    : Dialog(parent, kTemplate), m_question(question)
{
}

unsigned CopyRowsDlg::InitControls()
{
    // Replaces the template's "Message" caption; without a running application the title comes
    // from the string resources.
    setWindowTitle(WinApp::TheApp() ? WinApp::TheApp()->GetAppName() : LoadResString(57344));
    SetItemText(kIdQuestion, m_question);
    // Copying is preset, in line with the initial value of m_copyLinks.
    if (auto* copy = FindControlAs<QRadioButton>(this, kIdCopyLinks))
        copy->setChecked(true);
    return 0;
}

bool CopyRowsDlg::CheckOK()
{
    const auto* copy = FindControlAs<QRadioButton>(this, kIdCopyLinks);
    m_copyLinks = copy && copy->isChecked();
    return true;
}
