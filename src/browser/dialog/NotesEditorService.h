#pragma once
// The notes editor as the record dialogs see it: the folders layer, which
// holds the editor, registers itself at start-up. Without it the Notes page
// edits with a plain edit and the full editor cannot be opened.
#include "util/Seam.h"

#include <QString>

#include <memory>

class Blob;
class ControlEdit;
class QWidget;

class NotesEditorService {
public:
    virtual ~NotesEditorService() = default;
    // The wrapper of a Notes page's edit, attached to the dialog's control.
    virtual std::unique_ptr<ControlEdit> AttachNotesEdit(QWidget* dialog, unsigned id, int limit) = 0;
    // Runs the editor over a record's memo; true when it stored the text.
    virtual bool EditRecordNotes(QWidget* parent, Blob& blob, const QString& title, int limit, bool bReadOnly) = 0;
    // Runs the editor over an edit's text; storing copies it back, modified.
    virtual void ZoomNotes(QWidget* parent, ControlEdit& edit, const QString& title, int limit) = 0;
};

template <> NotesEditorService& Seam<NotesEditorService>::Default();
