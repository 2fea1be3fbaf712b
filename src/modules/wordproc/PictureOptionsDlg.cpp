/*
 * Offers three radio buttons and keeps the chosen one's index as the mode. The button order, the
 * consecutive control ids and the Mode values must agree, because index, id offset and mode are
 * used as one number.
 */
#include "modules/wordproc/PictureOptionsDlg.h"

namespace {

using Dlg = PictureOptionsDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Resizing Options", .row = 0, .col = 0},
    {.id = Dlg::kIdOriginalSize, .kind = CtrlKind::Radio, .caption = "&Original Size", .style = kCtlGroup, .row = 1, .col = 0},
    {.id = Dlg::kIdActualSize, .kind = CtrlKind::Radio, .caption = "&Actual Size", .row = 2, .col = 0},
    {.id = Dlg::kIdKeepRatio, .kind = CtrlKind::Radio, .caption = "Keep &Ratio", .row = 3, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Picture Options", .controls = kControls};

} // namespace

PictureOptionsDlg::PictureOptionsDlg(QWidget* parent, int mode)
    : Dialog(parent, kTemplate), m_mode(mode == kOriginalSize || mode == kKeepRatio ? mode : kActualSize)
{
}

unsigned PictureOptionsDlg::InitControls()
{
    m_options.Init(this, kIdOriginalSize, 3);
    m_options.SetCheck(m_mode);
    // The id of the checked button: mode 2 gives 2968 + 2 = 2970, Keep Ratio.
    return kIdOriginalSize + static_cast<unsigned>(m_mode);
}

void PictureOptionsDlg::OnOK()
{
    // A negative index means that no button is checked and leaves the mode as it was.
    if (const int index = m_options.GetCheck(); index >= 0)
        m_mode = index;
    Dialog::OnOK();
}
