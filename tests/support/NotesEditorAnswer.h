#pragma once
// Answers the notes editor the next time it runs: notes what it was opened
// with, then stores the text (as Exit does after an edit) or closes unchanged.
// Header only: the tests that use it link the notes editor.
#include "notes/NotesEditDlg.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

#include <vector>

struct NotesEditorAnswer {
    // Noted when the answer came and no notes editor was running.
    static constexpr const char* kNoEditor = "<no notes editor>";
    QString text = QStringLiteral("typed in the editor");
    bool bStore = true;
    // Each run: the window title, the text's limit, whether it was read-only.
    QStringList titles;
    std::vector<int> limits;
    std::vector<bool> readOnly;
    QStringList opened;   // the text the editor opened on

    // Answers the one run that comes next (a modal loop started after this call).
    void AnswerNextRun()
    {
        QTimer::singleShot(0, &m_context, [this] {
            auto* editor = qobject_cast<NotesEditDlg*>(QApplication::activeModalWidget());
            if (!editor) {
                titles << kNoEditor;
                return;
            }
            titles << editor->windowTitle();
            limits.push_back(editor->GetLimit());
            auto* edit = qobject_cast<QPlainTextEdit*>(editor->GetEdit().Widget());
            readOnly.push_back(edit && edit->isReadOnly());
            opened << editor->GetEdit().GetText();
            if (bStore) {
                editor->GetEdit().SetText(text);
                editor->GetEdit().SetModified(true);
            }
            editor->OnCommand(CommandRecord{.id = NotesEditDlg::kCmdExit});
        });
    }

private:
    QObject m_context;   // a run never answered goes with the answer
};
