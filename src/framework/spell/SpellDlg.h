#pragma once
// The Spelling dialog (template 14074): shows the unknown word of a
// session, offers its suggestions in "Change To", and hands the buttons'
// commands to the session. It ends with OK when the check reaches the end.
#include "framework/dialogs/Dialog.h"

class SpellSession;

enum : unsigned {
    kIdSpellNotInDict = 1700, kIdSpellChangeTo = 1701, kIdSpellIgnore = 1702, kIdSpellIgnoreAll = 1703,
    kIdSpellChange = 1704, kIdSpellChangeAll = 1705, kIdSpellAdd = 100, kIdSpellReset = 1753,
};

class SpellDlg final : public Dialog {
public:
    SpellDlg(QWidget* parent, SpellSession& session);

protected:
    unsigned InitControls() override;
    bool OnDialogCommand(const CommandRecord& command) override;

private:
    void LoadSuggestions();
    void UpdateButtons();
    void Step(int outcome);
    QString ChangeToText() const;

    SpellSession& m_session;
};

// Runs the dialog modally over the active window; TRUE on OK.
bool RunBuiltInSpellDialog(SpellSession& session);
