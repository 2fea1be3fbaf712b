/*
 * Installs itself as the NotesEditorService and passes each request on to the notes control or
 * dialog that handles it.
 */
#include "folders/NotesEditorHook.h"

#include "folders/NotesEdit.h"
#include "folders/RecordNotesDlg.h"
#include "folders/ZoomNotesDlg.h"

NotesEditorHook::NotesEditorHook() : m_previous(Seam<NotesEditorService>::Set(this)) {}

// Hooks must be destroyed in reverse order of creation, or an older one would put back its
// predecessor while a newer one is still alive.
NotesEditorHook::~NotesEditorHook() { Seam<NotesEditorService>::Set(m_previous); }

std::unique_ptr<ControlEdit> NotesEditorHook::AttachNotesEdit(QWidget* dialog, unsigned id, int limit)
{
    auto edit = std::make_unique<NotesEdit>();
    edit->Attach(dialog, id, limit);
    return edit;
}

bool NotesEditorHook::EditRecordNotes(QWidget* parent, Blob& blob, const QString& title, int limit, bool bReadOnly)
{
    return RecordNotesDlg::Run(parent, blob, title, limit, bReadOnly);
}

void NotesEditorHook::ZoomNotes(QWidget* parent, ControlEdit& edit, const QString& title, int limit)
{
    ZoomNotesDlg::Run(parent, edit, title, limit);
}
