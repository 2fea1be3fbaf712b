#pragma once
// The "Call" dialog: records one call while it happens. It dials the number
// of a pending outgoing call, times the call with a one-second timer, lets
// the user hang up, choose the outcome, describe the call and bill it, and
// stores the call when it closes; pages "Call", "Custom" (billing and the
// user fields) and "Notes".
//
// The line is a CallLine: the dial and the hang-up are steps ended by the
// modem's signals, so OK, Cancel or closing the window during a dial never
// meet a wait of the dialog's own. OK and Cancel hang up a line still taken
// (the modem finishes that on its own) and end the dialog at once.
//
// The duration is counted by the clock seam from the moment the timer last
// started, on from the duration shown then: a duration typed by the user is
// counted on from the typed value, and a call of more than a day keeps its
// whole length. The table's Duration field holds a time of day: a call of a
// day or more is stored as 23:59:59, its billing total on the whole length.
#include "browser/dialog/DbDialog.h"
#include "framework/controls/ComboBox.h"
#include "framework/edits/ControlEdit.h"
#include "modules/phonelog/CallLine.h"
#include "modules/phonelog/PendingCall.h"
#include "modules/phonelog/PhoneLogRec.h"

#include <QTimer>

#include <cstdint>
#include <optional>

class PhoneLogBillingDlg;
class PhoneLogCallDlg;
class PhoneLogVol;

class AddPhoneLogDlg : public DbDialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4718, kModelessTemplateId = 4736,
        kIdHangup = 175, kIdOutcome = 2700, kIdDescription = 1453, kIdDuration = 2501, kIdStart = 2707,
    };
    enum : int { CALL_TAB = 0, BILLING_TAB = 1, NOTES_TAB = 2 };

    // On a table (the module's own, or one a link names).
    AddPhoneLogDlg(QWidget* parent, PhoneLogVol& table, bool bNew, const LinkInfo* link,
                   const PendingCall* pending, bool bModeless);
    // On a Phone Log view's table and current row.
    AddPhoneLogDlg(QWidget* parent, BrowseView& view, bool bNew, const LinkInfo* link,
                   const PendingCall* pending, bool bModeless);
    ~AddPhoneLogDlg() override;

    PhoneLogRec& GetCall() { return m_record; }
    Record& GetRecord() override { return m_record; }
    LinkInfo GetLinkInfo() override;
    void RecordToControls(std::int16_t state) override;
    bool ControlsToRecord(bool bNew) override;
    bool AfterSave() override;

    PhoneLogCallDlg* GetCallPage() const;
    PhoneLogBillingDlg* GetBillingPage() const;   // null until the page is shown

    // The call's length now, in seconds.
    std::int64_t GetDurationSeconds() const;
    bool IsTimerRunning() const { return m_timer.isActive(); }
    // One tick of the call timer (tests call it after moving the fake clock).
    void OnTimer();
    const CallLine& GetLine() const { return m_line; }
    // A record was stored in this dialog's run.
    bool HasStored() const { return m_bStored; }

    // One contact row of a Phone Book view dropped on the dialog: the call is
    // with that contact, on its work phone.
    static bool CanAcceptRows(BrowseView& source);
    bool AcceptRows(BrowseView& source);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnWinMessage(WinMessageEvent& message) override;
    void done(int code) override;

private:
    void AddPages();
    void StartTimer();
    void StopTimer();
    void ShowDuration(std::int64_t seconds);
    void RecomputeBilling();
    void OnLineChanged();
    void OnDialEnded(short code);

    PhoneLogRec m_record;
    ComboBox m_outcome;
    ComboBox m_description;
    ControlEdit m_duration;
    QTimer m_timer;
    CallLine m_line;
    std::optional<PendingCall> m_pending;
    // The duration shown when the timer last started, and the monotonic
    // moment it started.
    std::int64_t m_baseSeconds = 0;
    std::int64_t m_startMs = 0;
    bool m_bShowingDuration = false;
    bool m_bStored = false;
    bool m_bDone = false;
};
