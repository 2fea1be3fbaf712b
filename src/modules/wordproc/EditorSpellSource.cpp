/*
 * Feeds a spelling check from the editor's document and shows its findings through the editor's
 * cursor. GetText hands out the whole text or starts the pieces that GetNextText continues,
 * SelectWord marks a word, and ReplaceSel overwrites that selection.
 */
#include "modules/wordproc/EditorSpellSource.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

EditorSpellSource::EditorSpellSource(QTextEdit& editor) : m_editor(editor), m_saved(editor.textCursor()) {}

void EditorSpellSource::ReplaceSel(const QString& text) { m_editor.textCursor().insertText(text); }

void EditorSpellSource::SelectWord(const QString& word, bool bForward, bool bMatchCase, bool bFromStart)
{
    QTextDocument::FindFlags flags;
    if (!bForward)
        flags |= QTextDocument::FindBackward;
    if (bMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    QTextCursor from = m_editor.textCursor();
    // With 10 to 15 selected, a forward search starts at 11 so that it does not find the same word
    // again, and a backward one at 10.
    if (bFromStart)
        from.movePosition(QTextCursor::Start);
    else
        from.setPosition(bForward ? from.selectionStart() + (from.hasSelection() ? 1 : 0) : from.selectionStart());
    const QTextCursor found = m_editor.document()->find(word, from, flags);
    if (!found.isNull())
        m_editor.setTextCursor(found);
}

QString EditorSpellSource::GetText()
{
    QTextDocument* doc = m_editor.document();
    // characterCount includes the final paragraph mark, hence the minus one.
    if (m_inPieces || doc->characterCount() - 1 > kWholeTextLimit || doc->isEmpty()) {
        m_inPieces = true;
        m_nextBlock = 0;
        return GetNextText();
    }
    return doc->toPlainText();
}

QString EditorSpellSource::GetNextText()
{
    QTextDocument* doc = m_editor.document();
    QString text;
    QTextBlock block = doc->findBlockByNumber(m_nextBlock);
    if (block.isValid()) {
        // The caret goes to the start of the piece, so that the words are found in it.
        QTextCursor start(block);
        m_editor.setTextCursor(start);
    }
    // Two lines of 20002 and 15002 characters exceed 32766 together, so the second opens the next
    // piece. The first line is always taken, cut if need be, so each call moves on; after the last
    // block the text is empty.
    for (; block.isValid(); block = block.next()) {
        const QString line = block.text() + QStringLiteral("\r\n");
        if (!text.isEmpty() && text.size() + line.size() > kPieceLimit)
            break;
        text += line.left(kPieceLimit);   // a paragraph longer than a piece is cut
        ++m_nextBlock;
    }
    return text;
}

void EditorSpellSource::RestoreSel() { m_editor.setTextCursor(m_saved); }
