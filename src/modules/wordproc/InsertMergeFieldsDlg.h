#pragma once
// The modeless Insert Merge Fields dialog: the fields of the contact table
// (Full Name first), any number of them inserted at the editor's caret. At
// most one exists in the program; it closes itself when its editor goes.
#include "framework/dialogs/Dialog.h"

#include <QPointer>

class EditorWin;

class InsertMergeFieldsDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4726, kIdFields = 1200, kIdInsert = 151, kIdClose = 112 };

    explicit InsertMergeFieldsDlg(EditorWin& editor);

    // Closes the dialog when it is open, else opens it on the editor.
    static void Toggle(EditorWin& editor);
    static bool IsOpen();
    static InsertMergeFieldsDlg* Current();

    void InsertSelected();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    void OnOK() override;
    void OnCancel() override;

private:
    QPointer<EditorWin> m_editor;
};
