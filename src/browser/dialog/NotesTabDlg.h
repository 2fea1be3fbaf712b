#pragma once
// The Notes page of the record dialogs: a multi-line edit over the record's
// first memo field, with Zoom Notepad (the full notes editor on the page's
// text) and Insert Date and Time (a dated entry at the top). The page writes
// the memo when the record is saved, after the record exists in the table.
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
    bool SavePage() override;
    ControlEdit* GetNotesEdit() const { return m_edit.get(); }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    DbDialog& Owner() const;

    std::unique_ptr<ControlEdit> m_edit;
};
