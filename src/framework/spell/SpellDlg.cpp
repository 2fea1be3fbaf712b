/*
 * Lets the user work through a session's unknown words one at a time. A button click calls the
 * matching SpellSession method, and Step either closes the dialog on the outcome or loads the next
 * word. The session holds the word, the suggestions and the reset state; the replacement text
 * lives only in the combo's edit field. The session must already stand on an unknown word when the
 * dialog opens, because InitControls shows it straight away.
 */
#include "framework/spell/SpellDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/spell/SpellSession.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr unsigned kNoSuggestions = 14077;
constexpr unsigned kCloseText = 14085;

constexpr CtrlSpec kSpellControls[] = {
    {1750, CtrlKind::Label, "Not in Dictionar&y: ", 0, 0, 0, 0},
    {kIdSpellNotInDict, CtrlKind::List, "", 0, 0, 0, 1, 1, 1},
    {1751, CtrlKind::Label, "Change &To:", 0, 0, 1, 0},
    {kIdSpellChangeTo, CtrlKind::Combo, "", 0, 99, 1, 1},
    {kIdSpellIgnore, CtrlKind::DefButton, "&Ignore", 0, 0, 0, 2},
    {kIdSpellIgnoreAll, CtrlKind::Button, "I&gnore All", 0, 0, 1, 2},
    {kIdSpellChange, CtrlKind::Button, "&Change", 0, 0, 2, 2},
    {kIdSpellChangeAll, CtrlKind::Button, "C&hange All", 0, 0, 3, 2},
    {kIdSpellAdd, CtrlKind::Button, "&Add", 0, 0, 4, 2},
    {IDCANCEL, CtrlKind::Button, "Cancel", 0, 0, 5, 2},
    {kIdSpellReset, CtrlKind::Button, "&Reset...", 0, 0, 6, 2},
    {kIdHelpButton, CtrlKind::Button, "Help", 0, 0, 7, 2},
};
constexpr DialogTemplate kSpellTemplate {14074, "Spelling", kSpellControls};

} // namespace

SpellDlg::SpellDlg(QWidget* parent, SpellSession& session)
    : Dialog(parent, kSpellTemplate), m_session(session)
{
}

unsigned SpellDlg::InitControls()
{
    LoadSuggestions();
    return kIdSpellChangeTo;
}

QString SpellDlg::ChangeToText() const
{
    auto* combo = FindControlAs<QComboBox>(this, kIdSpellChangeTo);
    return combo ? combo->currentText() : QString();
}

void SpellDlg::LoadSuggestions()
{
    if (auto* list = FindControlAs<QListWidget>(this, kIdSpellNotInDict)) {
        list->clear();
        list->addItem(m_session.UnknownWord());
    }
    if (auto* combo = FindControlAs<QComboBox>(this, kIdSpellChangeTo)) {
        // Keeps the clearing and refilling from sending combo signals half way through;
        // UpdateButtons runs once at the end, when the new text is in place.
        QSignalBlocker quiet(combo);
        combo->setUpdatesEnabled(false);
        combo->clear();
        const QStringList suggestions = m_session.Suggestions();
        if (suggestions.isEmpty()) {
            // Item data 0 marks this entry as a notice, where real suggestions carry 1;
            // OnDialogCommand tests it. With no current index, the edit field can hold the unknown
            // word instead of the notice.
            combo->addItem(LoadResString(kNoSuggestions), 0);
            combo->setCurrentIndex(-1);
            combo->setEditText(m_session.UnknownWord());
        } else {
            for (const QString& s : suggestions)
                combo->addItem(s, 1);
            combo->setCurrentIndex(0);
        }
        combo->setUpdatesEnabled(true);
    }
    UpdateButtons();
}

void SpellDlg::UpdateButtons()
{
    QString t = ChangeToText();
    SetItemText(kIdSpellChange, SpellSession::ChangeButtonText(t));
    SetItemText(kIdSpellChangeAll, SpellSession::ChangeAllButtonText(t));
    QWidget* focus = focusWidget();
    // Moves the focus to Ignore before disabling the item that holds it, since Qt would otherwise
    // pass it to the next widget in the tab order.
    auto enable = [&](unsigned id, bool on) {
        QWidget* item = Item(id);
        if (!on && item && focus == item)
            if (QWidget* ignore = Item(kIdSpellIgnore))
                ignore->setFocus();
        EnableItem(id, on);
    };
    enable(kIdSpellAdd, SpellSession::CanAdd(t));
    enable(kIdSpellReset, m_session.CanReset());
    // Works one way only: once the session has changed something, nothing here puts the Cancel
    // caption back.
    if (m_session.HasChanged())
        SetItemText(IDCANCEL, LoadResString(kCloseText));
}

// Every outcome except Complete loads the session's current word again.
void SpellDlg::Step(int outcome)
{
    if (SpellSession::Outcome(outcome) == SpellSession::Outcome::Complete) {
        EndDialog(1);
        return;
    }
    LoadSuggestions();
}

bool SpellDlg::OnDialogCommand(const CommandRecord& command)
{
    // Only a click acts, but the buttons handled here answer true for other codes too. Ids without
    // a case, such as Cancel and Help, answer false.
    const bool clicked = command.code == kNotifyClicked;
    switch (command.id) {
    case kIdSpellIgnore:
        if (clicked)
            Step(int(m_session.Ignore()));
        return true;
    case kIdSpellIgnoreAll:
        if (clicked)
            Step(int(m_session.IgnoreAll()));
        return true;
    case kIdSpellChange:
        if (clicked)
            Step(int(m_session.Change(ChangeToText())));
        return true;
    case kIdSpellChangeAll:
        if (clicked)
            Step(int(m_session.ChangeAll(ChangeToText())));
        return true;
    case kIdSpellAdd:
        if (clicked)
            Step(int(m_session.Add()));
        return true;
    case kIdSpellReset:
        // A reset does not go through Step, so the word and the typed replacement stay as they are
        // and only the buttons are refreshed.
        if (clicked && m_session.Reset())
            UpdateButtons();
        return true;
    case kIdSpellNotInDict:
        // The unknown word is shown, never chosen.
        if (auto* list = FindControlAs<QListWidget>(this, kIdSpellNotInDict))
            list->clearSelection();
        if (QWidget* ignore = Item(kIdSpellIgnore))
            ignore->setFocus();
        return true;
    case kIdSpellChangeTo:
        if (IsSelChangeNotify(command.code) || IsReselectNotify(command.code)) {
            auto* combo = FindControlAs<QComboBox>(this, kIdSpellChangeTo);
            // Data 0 on the first item means the list holds just the notice. Picking it would put
            // its text in the edit field as the replacement, so the selection is undone and the
            // unknown word restored.
            if (combo && combo->count() > 0 && combo->itemData(0).toInt() == 0) {
                QSignalBlocker quiet(combo);
                combo->setCurrentIndex(-1);
                combo->setEditText(m_session.UnknownWord());
            }
        }
        // Runs for every code the combo sends, because the change captions and the Add button
        // depend on its current text.
        UpdateButtons();
        return true;
    default:
        return false;
    }
}

bool RunBuiltInSpellDialog(SpellSession& session)
{
    // The dialog keeps a reference to the session, which must therefore last until Execute
    // returns.
    SpellDlg dialog(GetModalOwner(nullptr), session);
    return dialog.Execute();
}
