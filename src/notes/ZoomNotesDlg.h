#pragma once
// The notes editor over a Notes page's edit: opens on the edit's text and
// stores by copying the text back, marking the edit modified.
#include "notes/NotesEditDlg.h"

class ZoomNotesDlg : public NotesEditDlg {
    Q_OBJECT
public:
    ZoomNotesDlg(QWidget* parent, ControlEdit& pageEdit, const QString& title, int limit);
    static void Run(QWidget* parent, ControlEdit& pageEdit, const QString& title, int limit);

protected:
    unsigned InitControls() override;
    bool StoreText(const QString& text) override;

private:
    ControlEdit& m_pageEdit;
};
