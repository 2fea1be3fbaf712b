/*
 * Runs the one modeless Call dialog and keeps what has to outlive it: the table, the bound view,
 * the last place and the pending call. StartPhoneCall fills the pending call and ShowPhoneLogDlg
 * picks the open dialog's view or the module's table. The open dialog is stored and closed before
 * a new one is made, so a failed store stops the new call. All closing ends in DestroyPhoneLogDlg,
 * which forgets the dialog at once but deletes it later.
 */
#include "modules/phonelog/PhoneCalls.h"

#include "browser/view/BrowseView.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/phonelog/AddPhoneLogDlg.h"
#include "modules/phonelog/PendingCall.h"
#include "modules/phonelog/PhoneLogSetupDlg.h"
#include "modules/phonelog/PhoneLogVol.h"

#include <QPointer>
#include <QRect>

#include <memory>

namespace {

// The modeless dialog, the view it belongs to (none on the module's table),
// the module's table, the dialog's last place on the screen, the pending call.
QPointer<AddPhoneLogDlg> GpoPhoneLogDlg;
QPointer<BrowseView> s_dialogView;
std::unique_ptr<PhoneLogVol> GpoPhoneLogVol;
// Null means no remembered place, and the next dialog then keeps its template position.
QRect GrcPhoneLogDlg;
PendingCall s_pendingCall;

QWidget* MainWindowOf(QWidget* parent) { return parent ? parent->window() : nullptr; }

void FreePhoneLogVol() { GpoPhoneLogVol.reset(); }

void ShowModeless(AddPhoneLogDlg* dlg)
{
    (void)dlg->Execute();
    if (!GrcPhoneLogDlg.isNull())
        dlg->setGeometry(GrcPhoneLogDlg);
}

} // namespace

AddPhoneLogDlg* GetPhoneLogDlg() { return GpoPhoneLogDlg.data(); }

// A dialog that has ended but is not deleted yet does not count as open.
bool IsPhoneLogDlgOpen() { return GpoPhoneLogDlg && GpoPhoneLogDlg->IsActive(); }

int StartPhoneCall(QWidget* parent, const QString& number, std::uint16_t dialFormat, const QString& lastName,
                   const QString& firstName, const QString& title, const QString& company,
                   const LinkInfo* contactLink, bool bNoDial)
{
    s_pendingCall = PendingCall{lastName, firstName, title, company, number, dialFormat, false, kOutcomeIncoming};
    // Only a given number that may be dialled turns the call into an outgoing one; an empty number
    // stays incoming even when bNoDial is false.
    if (!number.isEmpty() && !bNoDial) {
        s_pendingCall.bDial = true;
        s_pendingCall.outcome = kOutcomeAnswered;
    }
    return ShowPhoneLogDlg(parent, contactLink, &s_pendingCall);
}

int AnswerCall(QWidget* parent)
{
    return StartPhoneCall(parent, QString(), static_cast<std::uint16_t>(GetDefaultPhoneSetup(0)), QString(),
                          QString(), QString(), QString(), nullptr, true);
}

int ShowPhoneLogDlg(QWidget* parent, const LinkInfo* contactLink, const PendingCall* pending)
{
    const bool bOpen = IsPhoneLogDlgOpen();
    // Taken before the close below, because DestroyPhoneLogDlg clears s_dialogView.
    QPointer<BrowseView> view = bOpen ? s_dialogView : nullptr;
    if (!GpoPhoneLogVol && !view) {
        GpoPhoneLogVol = std::make_unique<PhoneLogVol>();
        if (!GpoPhoneLogVol->Open()) {   // the table has said why
            FreePhoneLogVol();
            return 0;
        }
    }
    // A copy: closing the open dialog may not touch what the new one is given.
    const PendingCall call = pending ? *pending : PendingCall{};
    const std::optional<LinkInfo> link = contactLink ? std::optional<LinkInfo>(*contactLink) : std::nullopt;
    // The table is kept (false), since the next dialog may work on it.
    if (ClosePhoneLogDlg(false, nullptr) == 0)
        return 0;
    if (view)
        return ShowPhoneLogDlgForView(parent, *view, true, link ? &*link : nullptr, pending ? &call : nullptr);
    auto* dlg = new AddPhoneLogDlg(MainWindowOf(parent), *GpoPhoneLogVol, true, link ? &*link : nullptr,
                                   pending ? &call : nullptr, true);
    GpoPhoneLogDlg = dlg;
    s_dialogView = nullptr;
    ShowModeless(dlg);
    return 1;
}

int ShowPhoneLogDlgForView(QWidget* parent, BrowseView& view, bool bNew, const LinkInfo* link,
                           const PendingCall* pending)
{
    // Closing the old dialog stores a record, and the view could go away meanwhile; the guard then
    // turns null and no dialog is built on it.
    QPointer<BrowseView> guard(&view);
    const PendingCall call = pending ? *pending : PendingCall{};
    const std::optional<LinkInfo> hook = link ? std::optional<LinkInfo>(*link) : std::nullopt;
    if (ClosePhoneLogDlg(true, nullptr) == 0 || !guard)
        return 0;
    auto* dlg = new AddPhoneLogDlg(MainWindowOf(parent), view, bNew, hook ? &*hook : nullptr,
                                   pending ? &call : nullptr, true);
    GpoPhoneLogDlg = dlg;
    s_dialogView = &view;
    ShowModeless(dlg);
    return 1;
}

int ClosePhoneLogDlg(bool bFreeVolume, BrowseView* view)
{
    if (!IsPhoneLogDlgOpen()) {
        // The table stays while an ended dialog still exists, as that dialog may refer to it.
        if (bFreeVolume && !GpoPhoneLogDlg)
            FreePhoneLogVol();
        return 1;
    }
    // A dialog of another view is left open, and this counts as success.
    if (view && s_dialogView != view)
        return 1;
    if (!GpoPhoneLogDlg->SaveRecord(true))
        return 0;
    // A minimized dialog does not overwrite the last remembered place.
    if (!GpoPhoneLogDlg->isMinimized())
        GrcPhoneLogDlg = GpoPhoneLogDlg->geometry();
    DestroyPhoneLogDlg(bFreeVolume);
    return 1;
}

void DestroyPhoneLogDlg(bool bFreeVolume)
{
    if (AddPhoneLogDlg* dlg = GpoPhoneLogDlg.data()) {
        // Cleared before the notification, so whoever reacts to it finds no open dialog.
        GpoPhoneLogDlg = nullptr;
        s_dialogView = nullptr;
        if (dlg->HasStored())
            NotifyPhoneLogChanged();
        dlg->hide();
        // The dialog goes when the event that ended it is over; its table
        // goes with it, not before.
        if (bFreeVolume && GpoPhoneLogVol) {
            // Released from the module pointer, so a new call can open its own table while the old
            // dialog still waits for deletion. The destroyed signal comes from the QObject base,
            // after the dialog's own members are gone.
            PhoneLogVol* table = GpoPhoneLogVol.release();
            QObject::connect(dlg, &QObject::destroyed, [table] { delete table; });
        }
        dlg->deleteLater();
        return;
    }
    if (bFreeVolume)
        FreePhoneLogVol();
}

void PhoneLogDlgEnded()
{
    GrcPhoneLogDlg = QRect();
    DestroyPhoneLogDlg(true);
}
