#pragma once
// The spelling check's view of the editor's document. Text is handed out
// from the document itself, never through the clipboard: the whole text when
// it is short, else pieces of whole lines (paragraphs) of at most 32766
// characters. The selection is put back when the check ends.
#include "framework/spell/SpellSource.h"

#include <QTextCursor>

class QTextEdit;

class EditorSpellSource final : public SpellSource {
public:
    static constexpr qsizetype kWholeTextLimit = 32765;
    static constexpr qsizetype kPieceLimit = 32766;

    explicit EditorSpellSource(QTextEdit& editor);

    void ReplaceSel(const QString& text) override;
    void SelectWord(const QString& word, bool bForward, bool bMatchCase, bool bFromStart) override;
    QString GetText() override;
    QString GetNextText() override;
    void RestoreSel() override;

private:
    QTextEdit& m_editor;
    QTextCursor m_saved;
    int m_nextBlock = 0;
    bool m_inPieces = false;
};
