/*
 * Edits one phone call record while the call goes on: it can take over a pending call, dial it,
 * count its duration and keep the billing in step. RecordToControls starts the clock for a new
 * call and shows the stored duration for an old one; the elapsed time is m_baseSeconds plus, while
 * the timer is active, the time since m_startMs. The line reports its state and the end of
 * dialling by signals, which steer the Hangup button and may suggest an outcome. A contact row
 * dropped on the dialog fills the call page. Closing stops the clock and releases the line once,
 * however often done is called.
 */
#include "modules/phonelog/AddPhoneLogDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "browser/dialog/NotesTabDlg.h"
#include "framework/base/DispatchGuard.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/StatusText.h"
#include "modules/contacts/ContactPageDlg.h"
#include "modules/dial/DialString.h"
#include "modules/phonelog/CallDuration.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogBillingDlg.h"
#include "modules/phonelog/PhoneLogCallDlg.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "modules/phonelog/PhoneLogVol.h"
#include "util/Clock.h"
#include "util/ErrorReport.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

using Dlg = AddPhoneLogDlg;

// The last part is 0 so that each report can add its own __LINE__ by an or.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 392, 0);

constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdHangup, .kind = CtrlKind::Button, .caption = "&Hangup", .style = kCtlDisabled, .row = 0, .col = 0},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Outco&me:", .row = 0, .col = 1},
    {.id = Dlg::kIdOutcome, .kind = CtrlKind::DropList, .row = 0, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Descri&ption:", .row = 1, .col = 0},
    {.id = Dlg::kIdDescription, .kind = CtrlKind::Combo, .limit = 250, .row = 1, .col = 1, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "D&uration:", .row = 2, .col = 0},
    {.id = Dlg::kIdDuration, .kind = CtrlKind::Edit, .caption = "01:10:10", .limit = 25, .row = 2, .col = 1},
    {.id = Dlg::kIdStart, .kind = CtrlKind::Button, .caption = "&Start", .row = 2, .col = 2},
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 3, .col = 0, .colSpan = 4},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 4, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Call for frequent access", .row = 5, .col = 0, .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = DbDialog::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add", .row = 1, .col = 4},
    {.id = DbDialog::kIdClose, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 4},
    {.id = DbDialog::kIdLinks, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 3, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 4},
    {.id = DbDialog::kIdFirst, .kind = CtrlKind::Button, .caption = "|<", .row = 6, .col = 0},
    {.id = DbDialog::kIdPrevious, .kind = CtrlKind::Button, .caption = "&<", .row = 6, .col = 1},
    {.id = DbDialog::kIdNext, .kind = CtrlKind::Button, .caption = "&>", .row = 6, .col = 2},
    {.id = DbDialog::kIdLast, .kind = CtrlKind::Button, .caption = ">|", .row = 6, .col = 3},
};
// The modal and the modeless form have the same controls.
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Call", .controls = kControls};
constexpr DialogTemplate kModelessTemplate{.id = Dlg::kModelessTemplateId, .caption = "Call", .controls = kControls};

constexpr CtrlSpec kNotesControls[] = {
    {.id = NotesTabDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 0, .col = 0, .colSpan = 2},
    {.id = NotesTabDlg::kIdZoom, .kind = CtrlKind::Button, .caption = "&Zoom Notepad...", .row = 1, .col = 0},
    {.id = NotesTabDlg::kIdInsertDateTime, .kind = CtrlKind::Button, .caption = "&Insert Date and Time", .row = 1, .col = 1},
};
constexpr DialogTemplate kNotesTemplate{.id = 4755, .controls = kNotesControls};

const QString kDescriptionList = QStringLiteral("__Call Description__");
constexpr std::int64_t kLongestStoredDuration = Time::kEndOfDay - 1;

// What the modem's verdict on a dial means for the call: its words on the
// status line, and the outcome it suggests while the user has chosen none.
struct DialVerdict {
    short reply;
    const char* words;
    std::int16_t outcome;   // -1: the outcome stays
};
// Searched by reply code in OnDialEnded. CONNECT, OK and ERROR put their words on the status line
// but leave the outcome alone.
constexpr DialVerdict kDialVerdicts[] = {
    {kReplyBusy, "BUSY", kOutcomeBusy},
    {kReplyNoAnswer, "NO ANSWER", kOutcomeNoAnswer},
    {kReplyNoDialTone, "NO DIALTONE", kOutcomeNoAnswer},
    {kReplyNoCarrier, "NO CARRIER", kOutcomeNoAnswer},
    {kReplyConnect, "CONNECT", -1},
    {kReplyOk, "OK", -1},
    {kReplyOther, "ERROR", -1},
};

} // namespace

AddPhoneLogDlg::AddPhoneLogDlg(QWidget* parent, PhoneLogVol& table, bool bNew, const LinkInfo* link,
                               const PendingCall* pending, bool bModeless)
    : DbDialog(parent, table, bNew, bModeless ? kModelessTemplate : kTemplate, link, true), m_record(table)
{
    // Copied, so the caller's PendingCall need not outlive the constructor; RecordToControls uses
    // the copy later.
    if (pending)
        m_pending = *pending;
    SetModeless(bModeless);
    AddPages();
}

// The view has to stand on a PhoneLogVol, because the result of the cast is dereferenced to bind
// m_record.
AddPhoneLogDlg::AddPhoneLogDlg(QWidget* parent, BrowseView& view, bool bNew, const LinkInfo* link,
                               const PendingCall* pending, bool bModeless)
    : DbDialog(parent, view, bNew, bModeless ? kModelessTemplate : kTemplate, link, true),
      m_record(*dynamic_cast<PhoneLogVol*>(&view.GetVolume()))
{
    if (pending)
        m_pending = *pending;
    SetModeless(bModeless);
    AddPages();
}

AddPhoneLogDlg::~AddPhoneLogDlg() = default;

void AddPhoneLogDlg::AddPages()
{
    // One tick a second refreshes the display. The duration itself is read from the clock, so late
    // or lost ticks do not make it wrong.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, GuardedSlot([this] { OnTimer(); }));
    connect(&m_line, &CallLine::StateChanged, this, GuardedSlot([this] { OnLineChanged(); }));
    connect(&m_line, &CallLine::DialEnded, this, GuardedSlot([this](short code) { OnDialEnded(code); }));
    // The pages are found again by number: the order here has to agree with CALL_TAB and
    // BILLING_TAB.
    AddPage(std::make_unique<PhoneLogCallDlg>());
    AddPage(std::make_unique<PhoneLogBillingDlg>());
    AddPage(std::make_unique<NotesTabDlg>(kNotesTemplate));
}

PhoneLogCallDlg* AddPhoneLogDlg::GetCallPage() const
{
    auto* page = qobject_cast<PhoneLogCallDlg*>(GetPage(CALL_TAB));
    if (!page)
        ReportError(kSite | __LINE__, "%s", "GetPage(CALL_TAB)->IsKindOf(RUNTIME_CLASS(PhoneLogCallDlg))");
    return page;
}

// Null while the page is not active, so callers have to test the result, as RecomputeBilling does.
PhoneLogBillingDlg* AddPhoneLogDlg::GetBillingPage() const
{
    auto* page = qobject_cast<PhoneLogBillingDlg*>(GetPage(BILLING_TAB));
    if (!page)
        ReportError(kSite | __LINE__, "%s", "GetPage(BILLING_TAB)->IsKindOf(RUNTIME_CLASS(PhoneLogBillingDlg))");
    return page->IsActive() ? page : nullptr;
}

LinkInfo AddPhoneLogDlg::GetLinkInfo() { return m_record.GetLinkInfo(); }

unsigned AddPhoneLogDlg::InitControls()
{
    // RecordToControls and ControlsToRecord work through these three helpers, so they are
    // attached, and the outcome list is filled, before control passes to the base class.
    m_description.Attach(this, kIdDescription, kDescriptionList);
    m_description.Combo()->lineEdit()->setMaxLength(250);
    m_outcome.Attach(this, kIdOutcome);
    // The item data is the outcome code itself, and the texts have to follow each other in the
    // same order: code 3 has the text kOutcomeFirstId + 3.
    for (int code = 0; code < OUTCOME_COUNT; ++code)
        m_outcome.AddItem(PhoneLogText(kOutcomeFirstId + static_cast<unsigned>(code)), static_cast<std::uint32_t>(code));
    m_duration.Attach(this, kIdDuration, 25);
    (void)DbDialog::InitControls();
    return kIdDescription;
}

std::int64_t AddPhoneLogDlg::GetDurationSeconds() const
{
    if (!m_timer.isActive())
        return m_baseSeconds;
    // With a base of 65 and a start at 10000 ms, a clock at 13700 ms gives 65 + 3 = 68; the part
    // of a second is dropped. A negative difference counts as 0.
    return m_baseSeconds + std::max<std::int64_t>(0, ClockMonotonicMs() - m_startMs) / 1000;
}

// The base is left as it is, so starting again after a stop counts on from the time reached.
void AddPhoneLogDlg::StartTimer()
{
    m_startMs = ClockMonotonicMs();
    m_timer.start();
    SetItemText(kIdStart, QStringLiteral("&Stop"));
}

void AddPhoneLogDlg::StopTimer()
{
    // Has to be taken before the timer stops: once it is inactive, GetDurationSeconds returns the
    // old base and the time since the start would be lost. With the timer already stopped the base
    // keeps its value.
    m_baseSeconds = GetDurationSeconds();
    m_timer.stop();
    SetItemText(kIdStart, QStringLiteral("&Start"));
}

void AddPhoneLogDlg::ShowDuration(std::int64_t seconds)
{
    // Marks the text change as the dialog's own. Without it OnUnhandledCommand would take each
    // tick for typing and restart the count from the shown whole seconds.
    m_bShowingDuration = true;
    m_duration.SetText(FormatCallDuration(seconds));
    m_bShowingDuration = false;
}

void AddPhoneLogDlg::RecomputeBilling()
{
    if (PhoneLogBillingDlg* billing = GetBillingPage())
        billing->RecomputeIfBillable();
}

void AddPhoneLogDlg::OnTimer()
{
    if (!m_timer.isActive())
        return;
    ShowDuration(GetDurationSeconds());
    RecomputeBilling();
}

// Fills the dialog from m_record. A pending call is first written into the record, so the code
// below shows it like any other record content.
void AddPhoneLogDlg::RecordToControls(std::int16_t state)
{
    EnableItem(kIdHangup, m_line.IsHangUpEnabled());
    bool bNew = state != kStateStored;
    if (m_pending) {
        // Taken out and cleared before anything else, so that a later call for another record
        // neither writes these values again nor dials a second time.
        const PendingCall call = *m_pending;
        m_pending.reset();   // used once
        bNew = true;
        // Drops the results on purpose of the calls below: a field that cannot be set does not
        // keep the others from being set or the number from being dialled.
        const auto write = [](DbResult) {};
        write(m_record.SetString(FID_PHONELOG_LAST_NAME, call.lastName));
        write(m_record.SetString(FID_PHONELOG_FIRST_NAME, call.firstName));
        write(m_record.SetString(FID_PHONELOG_TITLE, call.title));
        write(m_record.SetString(FID_PHONELOG_COMPANY, call.company));
        write(m_record.SetString(FID_PHONELOG_PHONE, call.number));
        write(m_record.SetShort(FID_PHONELOG_DIAL_FORMAT, static_cast<std::int16_t>(call.dialFormat)));
        write(m_record.SetOutcome(call.outcome));
        // An incoming call is not dialled even if bDial is set.
        if (call.outcome != kOutcomeIncoming && call.bDial) {
            const QString dialString = BuildDialString(call.number, call.dialFormat);
            if (dialString.isEmpty())
                SetStatusText(PhoneLogText(kNothingToDialId));   // logged, not dialled
            else
                m_line.Dial(dialString);
        }
    }
    if (bNew) {
        ShowItem(kIdStart, true);
        m_baseSeconds = 0;
        ShowDuration(0);
        StartTimer();
        // Relies on the user fields having consecutive ids: label n belongs to FID_PHONELOG_USER1
        // + n.
        for (int n = 0; n < PhoneLogRec::USER_LABELS_COUNT; ++n)
            (void)m_record.SetString(static_cast<std::uint16_t>(FID_PHONELOG_USER1 + n), PhoneLogRec::GetUserDefault(n));
    } else {
        // Stopped directly and not by StopTimer, which would work out a base that the stored
        // duration replaces just below. With the Start button hidden, the clock cannot be started
        // from here for a stored call.
        m_timer.stop();
        ShowItem(kIdStart, false);
        m_baseSeconds = m_record.GetTime(FID_PHONELOG_DURATION).GetSeconds();
        ShowDuration(m_baseSeconds);
    }
    // Selects the item with the record's outcome; a code that is not in the list falls back to the
    // first item, code 0.
    if (m_outcome.FindItemData(static_cast<std::uint32_t>(m_record.GetOutcome()), true) < 0)
        m_outcome.SetCurSel(0);
    m_description.Combo()->setEditText(m_record.GetString(FID_PHONELOG_DESCRIPTION));
    m_description.Widget()->setFocus();
}

bool AddPhoneLogDlg::ControlsToRecord(bool)
{
    LearnIntoList(m_description);
    // The clock may still be running, so this is the time up to now. It is held to one second
    // below Time::kEndOfDay, because the field stores a time of day.
    const std::int64_t seconds = std::min(GetDurationSeconds(), kLongestStoredDuration);
    // The first field that fails ends the chain and answers false, leaving the later fields unset.
    return m_record.SetString(FID_PHONELOG_DESCRIPTION, m_description.GetEditText()) == kDbOk
        && m_record.SetOutcome(static_cast<std::int16_t>(m_outcome.GetItemData())) == kDbOk
        && m_record.SetTime(FID_PHONELOG_DURATION, Time(static_cast<std::uint32_t>(seconds))) == kDbOk;
}

// The clock stops after the save and not before, so what was stored is the time at the moment of
// saving.
bool AddPhoneLogDlg::AfterSave()
{
    StopTimer();
    m_bStored = true;
    return true;
}

void AddPhoneLogDlg::OnLineChanged() { EnableItem(kIdHangup, m_line.IsHangUpEnabled()); }

// Shows the modem's answer and may change the outcome. A code that is not in the table changes
// nothing.
void AddPhoneLogDlg::OnDialEnded(short code)
{
    for (const DialVerdict& verdict : kDialVerdicts) {
        if (verdict.reply != code)
            continue;
        SetStatusText(QString::fromLatin1(verdict.words));
        // The user's own choice of an outcome stays.
        if (verdict.outcome >= 0 && m_outcome.GetItemData() == static_cast<std::uint32_t>(kOutcomeAnswered))
            (void)m_outcome.FindItemData(static_cast<std::uint32_t>(verdict.outcome), true);
        return;
    }
}

void AddPhoneLogDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdHangup:
        m_line.HangUp();
        // Disabled at once, without waiting for the line to report its change; OnLineChanged sets
        // it again from the real state. The focus moves on because a disabled button cannot keep
        // it.
        EnableItem(kIdHangup, false);
        m_outcome.Widget()->setFocus();
        return;
    case kIdDuration:
        if (command.code == kNotifyEditChange && !m_bShowingDuration) {
            // Counted on from what the user typed.
            if (const auto typed = ParseCallDuration(m_duration.GetText())) {
                // Typing a duration worth 300 seconds sets the base to 300 and the start to now,
                // so a running clock shows 310 ten seconds later. Text that cannot be parsed, as
                // halfway through typing, leaves the count as it was.
                m_baseSeconds = *typed;
                m_startMs = ClockMonotonicMs();
            }
            RecomputeBilling();
        }
        return;
    case kIdStart:
        if (m_timer.isActive())
            StopTimer();
        else
            StartTimer();
        return;
    default:
        break;
    }
    DbDialog::OnUnhandledCommand(command);
}

// Record type 0 is the one AcceptRows reads as contacts. Exactly one row has to be selected, as a
// call has one contact.
bool AddPhoneLogDlg::CanAcceptRows(BrowseView& source)
{
    return source.GetDocument().GetRecordType() == 0 && source.Grid().CountSelectedRows() == 1;
}

bool AddPhoneLogDlg::AcceptRows(BrowseView& source)
{
    // The test is made again at the drop itself, and the grid then goes to its active row so that
    // the contact read below is that one.
    if (!CanAcceptRows(source) || !source.Grid().GoToActiveRow())
        return false;
    auto* table = dynamic_cast<ContactVol*>(&source.GetVolume());
    if (!table)
        ReportError(kSite | __LINE__, "%s", "poBrowser->GetVolume()->IsKindOf(RUNTIME_CLASS(ContactVol))");
    ContactRec contact(*table);
    if (contact.Read() != kDbOk)
        return false;
    GetCallPage()->SetContact(contact.GetLinkInfo(), contact.GetString(FID_CONTACT_LAST_NAME),
                              contact.GetString(FID_CONTACT_FIRST_NAME), contact.GetString(FID_CONTACT_TITLE),
                              contact.GetString(FID_CONTACT_COMPANY), contact.GetPhone(0, true));
    return true;
}

// Answers the two row-dragging messages and leaves the others to the base class. Dragging over
// only asks whether the row would be taken; the drop takes it.
bool AddPhoneLogDlg::OnWinMessage(WinMessageEvent& message)
{
    const unsigned id = message.Message();
    if (id != kMsgRowsDragOver && id != kMsgRowsDropped)
        return DbDialog::OnWinMessage(message);
    auto* block = static_cast<RowDropBlock*>(message.Pointer());
    // The block names the grid, whose parent has to be a BrowseView. A missing block or source, or
    // another kind of parent, ends in the answer 0.
    auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
    const bool bAnswer = source && (id == kMsgRowsDragOver ? CanAcceptRows(*source) : AcceptRows(*source));
    message.SetResult(bAnswer ? 1 : 0);
    // True even for a refusal: the message has been dealt with, and the refusal itself is in the
    // result.
    return true;
}

void AddPhoneLogDlg::done(int code)
{
    // Noted before DbDialog::done is called, so that a nested or repeated call does not release
    // the line or report the end twice.
    const bool bFirst = !m_bDone;
    m_bDone = true;
    m_timer.stop();
    DbDialog::done(code);
    if (!bFirst)
        return;
    // A line still taken is hung up by the modem on its own.
    m_line.Release(true);
    // Reported if this is the registered modeless dialog; a modal one, or one that is not
    // registered, leaves the registration alone.
    if (IsModeless() && GetPhoneLogDlg() == this)
        PhoneLogDlgEnded();
}
