/*
 * Builds a small modeless dialog with a step text, a Cancel button and a progress bar added on
 * first use. It stays hidden until ShowStep reaches the show-at step. Cancel only calls the
 * callback and hides the dialog; the work itself has to notice and stop.
 */
#include "framework/dialogs/BusyDlg.h"

#include "util/AppIdentity.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

namespace {

constexpr CtrlSpec kBusyControls[] = {
    {.id = BusyDlg::kTextId, .kind = CtrlKind::Label,
     .caption = "I am working very hard on this.  Please be patient.  You will not regret it.", .row = 0, .col = 0},
    {.id = 2, .kind = CtrlKind::DefButton, .caption = "Cancel", .row = 1, .col = 0},
};
constexpr DialogTemplate kBusyTemplate{.id = BusyDlg::kTemplateId, .caption = "Please Wait", .controls = kBusyControls};

} // namespace

BusyDlg::BusyDlg(std::function<void()> onCancel)
    : Dialog(nullptr, kBusyTemplate, true), m_onCancel(std::move(onCancel))
{
}

void BusyDlg::OnInitDialog()
{
    setWindowTitle(AppIdentity::Title());
    if (auto* text = qobject_cast<QLabel*>(Item(kTextId)))
        text->setWordWrap(true);
    Dialog::OnInitDialog();
}

void BusyDlg::ShowStep(long step, const QString& text)
{
    SetItemText(kTextId, text);
    if (m_showAt < 0 || m_showAt == step) {
        show();
        update();
        // Steps counted from 1 never equal 0, so this path shows the dialog once and a later step
        // does not bring it back after Cancel.
        m_showAt = 0;
    }
}

void BusyDlg::ShowPosition(int percent)
{
    if (!m_bar) {
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 100);
        if (layout())
            layout()->addWidget(m_bar);
    }
    m_bar->setValue(percent);
}

int BusyDlg::Position() const { return m_bar ? m_bar->value() : -1; }

void BusyDlg::OnCancel()
{
    if (m_onCancel)
        m_onCancel();
    hide();
}
