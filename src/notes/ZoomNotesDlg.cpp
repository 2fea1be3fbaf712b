/*
 * Opens the notes editor on another edit control's text and copies the result back. The control is
 * held by reference and must outlive the dialog.
 */
#include "notes/ZoomNotesDlg.h"

ZoomNotesDlg::ZoomNotesDlg(QWidget* parent, ControlEdit& pageEdit, const QString& title, int limit)
    : NotesEditDlg(parent, title, limit, false), m_pageEdit(pageEdit)
{
}

void ZoomNotesDlg::Run(QWidget* parent, ControlEdit& pageEdit, const QString& title, int limit)
{
    ZoomNotesDlg dialog(parent, pageEdit, title, limit);
    dialog.Execute();
}

unsigned ZoomNotesDlg::InitControls()
{
    const unsigned focus = NotesEditDlg::InitControls();
    GetEdit().SetText(m_pageEdit.GetText());
    GetEdit().SetModified(false);
    return focus;
}

bool ZoomNotesDlg::StoreText(const QString& text)
{
    m_pageEdit.SetText(text);
    // Marks the page's edit as changed, since its new text came from code and not from typing.
    m_pageEdit.SetModified(true);
    return true;
}
