#pragma once
// The notes editor's Find dialog, and the base of its Replace dialog: the
// text (with the user list of earlier ones), Match Case, the direction and
// the start. It drives the editor through its find and replace requests.
#include "notes/NotesEditDlg.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioGroup.h"

class NotesEditorFindDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kFindTemplateId = 10318, kIdMatchCase = 1700, kIdFindText = 1701, kIdFromTop = 1703, kIdFromCursor = 1704,
        kIdUp = 1705, kIdDown = 1706, kIdFindNext = 117,
    };

    NotesEditorFindDlg(NotesEditDlg& editor, const NotesSearchRequest& initial);

protected:
    NotesEditorFindDlg(NotesEditDlg& editor, const NotesSearchRequest& initial, const DialogTemplate& tmpl);
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    // The request from the controls.
    NotesSearchRequest Request() const;
    void EnableButtons();
    // Enables the buttons while the combo holds more than blanks; a button
    // that loses its enabling while focused hands the focus to focusTo.
    void EnableWhileText(const ComboBox& combo, std::initializer_list<unsigned> ids, unsigned focusTo);
    void FindNext();
    [[nodiscard]] virtual bool EndsWhenFound() const { return true; }

    NotesEditDlg& m_editor;
    NotesSearchRequest m_initial;
    ComboBox m_findText;
    CheckBox m_matchCase;
    RadioGroup m_direction;   // Up, Down
    RadioGroup m_start;       // From Top, From Cursor
};
