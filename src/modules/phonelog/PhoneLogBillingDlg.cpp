/*
 * Moves a call's billing values and its two user list fields between the record and the page, and
 * keeps the shown total current. LoadPage fills the controls from the record or from the setup
 * defaults, each change goes through UpdateTotal, and ValidatePage checks the input and writes it
 * back. The total is computed from m_durationSeconds, a copy of the owner's duration that is
 * refreshed on load, on validation and in RecomputeIfBillable. The Billable box decides whether
 * the other billing controls are enabled and whether the total can differ from 0.
 */
#include "modules/phonelog/PhoneLogBillingDlg.h"

#include "framework/base/NotifyCodes.h"
#include "modules/contacts/ContactPageDlg.h"
#include "modules/phonelog/AddPhoneLogDlg.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogSetupDlg.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "util/NumberFormat.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>

namespace {

using Page = PhoneLogBillingDlg;

// The group label ids run without a gap from kIdFirstGroupLabel to kIdLastGroupLabel, because
// EnableBilling walks them as a range. The two radio ids are consecutive for the radio group,
// which is given only the first id and a count.
constexpr CtrlSpec kControls[] = {
    {.id = Page::kIdBillable, .kind = CtrlKind::CheckBox, .caption = "&Billable", .row = 0, .col = 0},
    {.id = Page::kIdFirstGroupLabel, .kind = CtrlKind::Label, .caption = "&Rate:", .row = 1, .col = 0},
    {.id = Page::kIdRate, .kind = CtrlKind::Edit, .row = 1, .col = 1},
    {.id = Page::kIdFirstGroupLabel + 1, .kind = CtrlKind::Label, .caption = "for each", .row = 1, .col = 2},
    {.id = Page::kIdPeriod, .kind = CtrlKind::Edit, .row = 1, .col = 3},
    {.id = Page::kIdFirstGroupLabel + 2, .kind = CtrlKind::Label, .caption = "minute period.", .row = 1, .col = 4},
    {.id = Page::kIdExact, .kind = CtrlKind::Radio, .caption = "Use E&xact Time", .style = kCtlGroup, .row = 2, .col = 0, .colSpan = 2},
    {.id = Page::kIdRoundUp, .kind = CtrlKind::Radio, .caption = "Round Up to Next &Full Period", .row = 3, .col = 0, .colSpan = 2},
    {.id = Page::kIdFirstGroupLabel + 3, .kind = CtrlKind::Label, .caption = "Total:", .row = 4, .col = 0},
    {.id = Page::kIdTotal, .kind = CtrlKind::Label, .row = 4, .col = 1},
    {.id = Page::kIdFirstGroupLabel + 4, .kind = CtrlKind::GroupBox, .caption = "Billing", .row = 5, .col = 0},
    {.id = Page::kIdLastGroupLabel, .kind = CtrlKind::Label, .caption = "", .row = 5, .col = 1},
    {.id = Page::kIdLabel1, .kind = CtrlKind::Label, .caption = "List &1:", .row = 6, .col = 0},
    {.id = Page::kIdList1, .kind = CtrlKind::Combo, .limit = 25, .row = 6, .col = 1},
    {.id = Page::kIdLabel2, .kind = CtrlKind::Label, .caption = "List &2:", .row = 7, .col = 0},
    {.id = Page::kIdList2, .kind = CtrlKind::Combo, .limit = 25, .row = 7, .col = 1},
    {.id = Page::kIdSetup, .kind = CtrlKind::Button, .caption = "S&etup...", .row = 8, .col = 0},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

// Same order as m_lists and the user labels: index 0 is the first list, index 1 the second.
constexpr std::uint16_t kUserFields[2] = {FID_PHONELOG_USER1, FID_PHONELOG_USER2};
constexpr std::int32_t kMaxRate = 2147483647;

} // namespace

PhoneLogBillingDlg::PhoneLogBillingDlg() : PhoneLogPageDlg(kTemplate) {}

unsigned PhoneLogBillingDlg::InitControls()
{
    m_billable.Attach(this, kIdBillable);
    // Rates and periods below 0 would store negative totals: refused here.
    m_rate.Attach(this, kIdRate, 10, 2, 0.0, kMaxRate);
    // The upper limit is the largest value of the signed 16-bit field the period is stored in.
    m_period.Attach(this, kIdPeriod, 5, 0, 32767);
    m_method.Init(this, kIdExact, 2);
    for (int n = 0; n < 2; ++n)
        m_lists[n].Attach(this, n == 0 ? kIdList1 : kIdList2, StripUserCaption(PhoneLogRec::GetUserLabel(n)));
    ShowCaptions(false);
    return 0;
}

// The stripped caption also names the user list behind each combo box. On the first call the lists
// were just attached under the present names; after Setup they must be renamed, or they would stay
// tied to the old captions.
void PhoneLogBillingDlg::ShowCaptions(bool bRename)
{
    for (int n = 0; n < 2; ++n) {
        const QString caption = PhoneLogRec::GetUserLabel(n);
        SetItemText(n == 0 ? kIdLabel1 : kIdLabel2, caption);
        if (bRename)
            m_lists[n].RenameUserList(StripUserCaption(caption));
    }
}

CallBilling PhoneLogBillingDlg::GetBilling() const
{
    CallBilling billing;
    billing.rate = m_rate.GetValue();
    billing.periodMinutes = m_period.GetValue();
    // Index 0 is exact time and index 1 is rounding up, in the order of the radio ids.
    billing.bExactTime = m_method.GetCheck() != 1;
    return billing;
}

double PhoneLogBillingDlg::UpdateTotal()
{
    const double total = m_billable.Box()->isChecked() ? BillingTotal(m_durationSeconds, GetBilling()) : 0.0;
    // Only the display is held at 0 or above; the caller gets the computed value unchanged.
    SetItemText(kIdTotal, FormatNumber(QStringLiteral("C"), total > 0.0 ? total : 0.0));
    return total;
}

void PhoneLogBillingDlg::RecomputeIfBillable()
{
    // The enabled state of the total stands for a billable call, as EnableBilling sets it.
    // IsActive is tested first because the control is looked up right after it.
    if (!IsActive() || !Item(kIdTotal)->isEnabled())
        return;
    m_durationSeconds = Owner().GetDurationSeconds();
    (void)UpdateTotal();
}

void PhoneLogBillingDlg::EnableBilling()
{
    const bool bOn = m_billable.Box()->isChecked();
    for (unsigned id : {unsigned(kIdRate), unsigned(kIdPeriod), unsigned(kIdExact), unsigned(kIdRoundUp),
                        unsigned(kIdTotal)})
        EnableItem(id, bOn);
    for (unsigned id = kIdFirstGroupLabel; id <= kIdLastGroupLabel; ++id)
        EnableItem(id, bOn);
}

void PhoneLogBillingDlg::LoadPage(bool)
{
    // Filling the controls can raise change commands; they are ignored until the end, when the
    // total is computed once from the complete set of values.
    m_bLoading = true;
    PhoneLogRec& call = Call();
    m_durationSeconds = Owner().GetDurationSeconds();
    m_billable.SetTriState(true, call.GetShort(FID_PHONELOG_BILLABLE) != 0);
    // A period of 0 marks a call without billing values of its own, so all three settings come
    // from the defaults. With a period of 15, the record's own rate and method are shown instead.
    if (call.GetShort(FID_PHONELOG_RATE_MINUTES) != 0) {
        m_period.SetValue(call.GetShort(FID_PHONELOG_RATE_MINUTES), false);
        m_rate.SetValue(call.GetDouble(FID_PHONELOG_BILLING_RATE), false);
        m_method.SetCheck(call.GetShort(FID_PHONELOG_EXACT_TIME) != 0 ? 0 : 1);
    } else {
        m_period.SetValue(PhoneLogRec::GetRateMinutes(), false);
        m_rate.SetValue(PhoneLogRec::GetBillingRate(), false);
        m_method.SetCheck(PhoneLogRec::GetExactTime() ? 0 : 1);
    }
    for (int n = 0; n < 2; ++n)
        m_lists[n].Combo()->setEditText(call.GetString(kUserFields[n]));
    (void)UpdateTotal();
    // Follows the loaded state of the Billable box, so it has to come after SetTriState.
    EnableBilling();
    m_bLoading = false;
}

bool PhoneLogBillingDlg::ValidatePage()
{
    PhoneLogRec& call = Call();
    // Taken afresh so that the stored total matches the duration at the moment of storing.
    m_durationSeconds = Owner().GetDurationSeconds();
    // A rate or period outside its range (below 0 above all) is refused
    // where it was typed: a negative total is never stored.
    for (ControlEdit* edit : {static_cast<ControlEdit*>(&m_rate), static_cast<ControlEdit*>(&m_period)}) {
        // Values of a call that is not billable are not refused, since their controls are disabled
        // and could not be corrected.
        if (m_billable.Box()->isChecked() && !edit->IsValid()) {
            QApplication::beep();
            ShowRefused(edit->Widget());
            return false;
        }
    }
    CallBilling billing = GetBilling();
    // Covers the case the check above lets through: with Billable off, a rate of -5 would be
    // stored as 0.
    billing.rate = std::max(billing.rate, 0.0);
    billing.periodMinutes = std::max(billing.periodMinutes, 0);
    const bool bExact = m_method.GetCheck() == 0;
    // The first field that fails ends the chain and the page is refused. Period, rate and method
    // are stored even when the call is not billable; only its total is 0.
    if (call.SetShort(FID_PHONELOG_BILLABLE, m_billable.Box()->isChecked() ? 1 : 0) != kDbOk
        || call.SetDouble(FID_PHONELOG_BILLING_TOTAL, UpdateTotal()) != kDbOk
        || call.SetShort(FID_PHONELOG_RATE_MINUTES, static_cast<std::int16_t>(billing.periodMinutes)) != kDbOk
        || call.SetDouble(FID_PHONELOG_BILLING_RATE, billing.rate) != kDbOk
        || call.SetShort(FID_PHONELOG_EXACT_TIME, bExact ? 1 : 0) != kDbOk)
        return false;
    for (int n = 0; n < 2; ++n) {
        LearnIntoList(m_lists[n]);
        if (call.SetString(kUserFields[n], m_lists[n].GetEditText()) != kDbOk)
            return false;
    }
    // Only OK makes these values the defaults that LoadPage offers to calls without billing
    // values. Storing for another reason leaves the defaults alone.
    if (Owner().IsOKChosen()) {
        (void)PhoneLogRec::SetExactTime(bExact);
        (void)PhoneLogRec::SetRateMinutes(billing.periodMinutes);
        (void)PhoneLogRec::SetBillingRate(billing.rate);
    }
    return true;
}

void PhoneLogBillingDlg::ShowRefused(QWidget* control)
{
    AddPhoneLogDlg& owner = Owner();
    // The page finds its own index by comparing pointers. It is brought to the front before the
    // focus is set, so the refused control is visible when it gets the focus.
    for (int i = 0; i < owner.GetPageCount(); ++i)
        if (owner.GetPage(i) == this && owner.GetCurPageIndex() != i)
            (void)owner.GetTabControl().SetCurSel(i);
    if (control)
        control->setFocus();
}

void PhoneLogBillingDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (m_bLoading)
        return;
    switch (command.id) {
    case kIdSetup: {
        // The owner's parent window is blocked by hand while Setup runs and must be released after
        // Cancel as well as after OK.
        QWidget* parent = Owner().parentWidget();
        if (parent)
            parent->setEnabled(false);
        PhoneLogSetupDlg setup(this);
        const bool bOK = setup.Execute();
        if (parent)
            parent->setEnabled(true);
        if (bOK)
            ShowCaptions(true);
        break;
    }
    // Uses the duration last taken, which is not refreshed while billing is off; the next
    // RecomputeIfBillable brings it up to date.
    case kIdBillable:
        (void)UpdateTotal();
        EnableBilling();
        break;
    case kIdRate:
    case kIdPeriod:
        // Other notifications of the edits do not change the value, so they need no new total.
        if (command.code == kNotifyEditChange)
            (void)UpdateTotal();
        break;
    case kIdExact:
    case kIdRoundUp:
        (void)UpdateTotal();
        break;
    default:
        break;
    }
}
