#pragma once
// The Notes page of the record dialogs: a multi-line edit over the record's
// first memo field, with Zoom Notepad (the full notes editor on the page's
// text) and Insert Date and Time (a dated entry at the top). A changed text is
// put into the record before the record is written, so that the record and its
// notes are stored in one write: a program killed during a save never keeps
// the one without the other.
#include "framework/dialogs/PageTabDlg.h"

#include <memory>

class ControlEdit;
class DbDialog;

class NotesTabDlg : public PageTabDlg {
    Q_OBJECT
public:
    enum : unsigned { kIdNotesEdit = 13021, kIdInsertAtCaret = 13022, kIdZoom = 13023, kIdInsertDateTime = 13036 };

    explicit NotesTabDlg(const DialogTemplate& tmpl, unsigned captionId = 0);
    ~NotesTabDlg() override;

    void LoadPage(bool bFirst) override;
    // Puts a changed text into the record's buffer, for the record's write.
    bool StageNotes();
    bool SavePage() override;
    ControlEdit* GetNotesEdit() const { return m_edit.get(); }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    DbDialog& Owner() const;

    std::unique_ptr<ControlEdit> m_edit;
    bool m_bStaged = false;   // the text is in the record's buffer, for its write
};
