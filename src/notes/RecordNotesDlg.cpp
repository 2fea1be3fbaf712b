/*
 * Opens the notes editor on a Blob's text and writes the edited text back to that Blob.
 */
#include "notes/RecordNotesDlg.h"

RecordNotesDlg::RecordNotesDlg(QWidget* parent, const Blob& blob, const QString& title, int limit, bool bReadOnly)
    : NotesEditDlg(parent, title, limit, bReadOnly), m_blob(blob)
{
}

bool RecordNotesDlg::Run(QWidget* parent, const Blob& blob, const QString& title, int limit, bool bReadOnly)
{
    RecordNotesDlg dialog(parent, blob, title, limit, bReadOnly);
    dialog.Execute();
    return dialog.IsSaved();
}

unsigned RecordNotesDlg::InitControls()
{
    const unsigned focus = NotesEditDlg::InitControls();
    GetEdit().SetText(m_blob.GetText());
    // Loading the text is no edit by the user, so the flag is cleared after SetText.
    GetEdit().SetModified(false);
    return focus;
}

// Any result but kDbOk counts as not stored.
bool RecordNotesDlg::StoreText(const QString& text) { return m_blob.SetText(text) == kDbOk; }
