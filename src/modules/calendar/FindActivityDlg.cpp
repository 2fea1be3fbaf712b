/*
 * Runs a repeated text search over the calendar table and hands each hit to a callback that
 * selects it. The dialog starts with the start-from group disabled, since there is no hit to
 * continue from. The first hit enables the group and moves the check to Current Activity, so the
 * next click carries on after m_lastHit. The table comes from a callback on every search and may
 * be null.
 */
#include "modules/calendar/FindActivityDlg.h"

#include "db/Record.h"
#include "db/Volume.h"
#include "framework/base/CommandTarget.h"
#include "framework/userlists/NamedUserList.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/CalendarSettings.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using Dlg = FindActivityDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Description:", .row = 0, .col = 0},
    {.id = Dlg::kIdText, .kind = CtrlKind::Combo, .limit = Dlg::kTextLimit, .row = 0, .col = 1, .colSpan = 2},
    {.id = Dlg::kIdSubstring, .kind = CtrlKind::CheckBox, .caption = "Match as &Substring", .row = 1, .col = 1, .colSpan = 2},
    {.id = Dlg::kIdStartGroup, .kind = CtrlKind::GroupBox, .caption = "Start Search From", .row = 2, .col = 0, .colSpan = 3},
    {.id = Dlg::kIdFirstActivity, .kind = CtrlKind::Radio, .caption = "Fi&rst Activity", .style = kCtlGroup, .row = 3, .col = 0},
    {.id = Dlg::kIdCurrentActivity, .kind = CtrlKind::Radio, .caption = "Curren&t Activity", .row = 3, .col = 1},
    {.id = Dlg::kIdFindNext, .kind = CtrlKind::DefButton, .caption = "&Find Next", .row = 0, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 3},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Find Activity", .controls = kControls};

}   // namespace

FindActivityDlg::FindActivityDlg(TableSource table, Selector select, QWidget* parent)
    : Dialog(parent, kTemplate)
    , m_table(std::move(table))
    , m_select(std::move(select))
{
}

unsigned FindActivityDlg::InitControls()
{
    m_substring.Attach(this, kIdSubstring);
    // The box opens with the choice that FindNext stored at the last click.
    m_substring.SetTriState(true, GetCalendarInt(kCalFindContaining) != 0);
    m_text.AttachWithListId(this, kIdText, kUserListNameId);
    if (QComboBox* combo = m_text.Combo(); combo && combo->lineEdit())
        combo->lineEdit()->setMaxLength(kTextLimit);
    m_startFrom.Init(this, kIdFirstActivity, 2);
    m_startFrom.SetCheckedId(kIdFirstActivity);
    m_startFrom.EnableAll(false);
    EnableItem(kIdStartGroup, false);
    return kIdText;
}

bool FindActivityDlg::OnDialogCommand(const CommandRecord& command)
{
    // Commands other than Find Next return false, which leaves them unhandled here.
    if (command.id != kIdFindNext)
        return false;
    FindNext();
    return true;
}

void FindActivityDlg::FindNext()
{
    const bool bFromCurrent = m_startFrom.GetCheckedId() == kIdCurrentActivity;
    // The substring choice is stored before the text is looked at, so it is kept even when an
    // empty text ends the search.
    const bool bSubstring = m_substring.Box() && m_substring.Box()->isChecked();
    (void)SetCalendarInt(kCalFindContaining, bSubstring ? 1 : 0);
    const QString text = m_text.GetEditText();
    if (text.isEmpty())
        return;
    // The typed text joins the user list before the search, so it is remembered whether or not
    // anything is found.
    if (NamedUserList* list = m_text.GetUserList()) {
        m_text.LearnTypedText();
        (void)list->Save();
    }
    Volume* agenda = m_table ? m_table() : nullptr;
    if (!agenda)
        return;
    std::int32_t after = 0;
    // Zero means a search from the start. With the last hit at 7 and Current Activity checked,
    // after becomes 7, provided the table can still go to that record; otherwise the search ends
    // without a message.
    if (bFromCurrent && m_lastHit > 0) {
        if (agenda->GoToSeqNo(m_lastHit) != kDbOk)
            return;
        after = m_lastHit;
    }
    const std::optional<ActivityFinder::Hit> hit = m_finder.FindNext(*agenda, text, bSubstring, after);
    if (!hit) {
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, windowTitle(), LoadResString(kNotFoundId));
        if (QWidget* edit = m_text.Widget())
            edit->setFocus();
        // A miss leaves m_lastHit and the radio buttons alone, so a later search can still
        // continue from the previous hit.
        return;
    }
    m_lastHit = hit->seqNo;
    // The disabled radio button itself tells that no hit has been found yet, so no separate flag
    // is kept.
    if (!Item(kIdFirstActivity)->isEnabled()) {
        m_startFrom.EnableAll(true);
        EnableItem(kIdStartGroup, true);
    }
    if (!bFromCurrent)
        m_startFrom.SetCheckedId(kIdCurrentActivity);
    // The hit is recorded before it is shown, so after a failed selection Find Next goes on behind
    // it instead of finding it again.
    if (!m_select || !m_select(hit->start, hit->uid))
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, windowTitle(), LoadResString(kUnableToSelectId));
}
