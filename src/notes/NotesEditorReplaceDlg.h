#pragma once
// The notes editor's Replace dialog: the Find dialog's controls, the
// replacement (with its user list), Replace and Replace All; it stays open
// until Close.
#include "notes/NotesEditorFindDlg.h"

class NotesEditorReplaceDlg : public NotesEditorFindDlg {
    Q_OBJECT
public:
    enum : unsigned { kReplaceTemplateId = 10319, kIdReplaceText = 1702, kIdReplace = 115, kIdReplaceAll = 116,
                      kIdClose = 112 };

    NotesEditorReplaceDlg(NotesEditDlg& editor, const NotesSearchRequest& initial);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool EndsWhenFound() const override { return false; }

private:
    void Replace(bool bAll);

    ComboBox m_replaceText;
};
