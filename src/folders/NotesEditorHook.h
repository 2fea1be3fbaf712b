#pragma once
// The notes editor offered to the record dialogs: registered at start-up
// while it lives.
#include "browser/dialog/NotesEditorService.h"

class NotesEditorHook final : public NotesEditorService {
public:
    NotesEditorHook();
    ~NotesEditorHook() override;
    NotesEditorHook(const NotesEditorHook&) = delete;
    NotesEditorHook& operator=(const NotesEditorHook&) = delete;

    std::unique_ptr<ControlEdit> AttachNotesEdit(QWidget* dialog, unsigned id, int limit) override;
    bool EditRecordNotes(QWidget* parent, Blob& blob, const QString& title, int limit, bool bReadOnly) override;
    void ZoomNotes(QWidget* parent, ControlEdit& edit, const QString& title, int limit) override;

private:
    NotesEditorService* m_previous;
};
