#pragma once
// The notes editor over a record's memo: opens on the memo's text and
// stores into it.
#include "db/Blob.h"
#include "notes/NotesEditDlg.h"

class RecordNotesDlg : public NotesEditDlg {
    Q_OBJECT
public:
    RecordNotesDlg(QWidget* parent, const Blob& blob, const QString& title, int limit, bool bReadOnly);
    // Builds and runs the editor; true when it stored the notes.
    [[nodiscard]] static bool Run(QWidget* parent, const Blob& blob, const QString& title, int limit, bool bReadOnly);

protected:
    unsigned InitControls() override;
    bool StoreText(const QString& text) override;

private:
    Blob m_blob;
};
