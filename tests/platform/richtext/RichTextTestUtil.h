#pragma once
// Helpers of the rich-text tests: a document's text block by block, and the
// first character format of a text.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

inline QString BlockTexts(const QTextDocument& doc)
{
    QStringList blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

// The character format of the first character of the first occurrence of text.
inline QTextCharFormat FormatAt(const QTextDocument& doc, const QString& text)
{
    QTextCursor found = doc.find(text);
    if (found.isNull())
        return {};
    QTextCursor at(found.document());
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

inline QTextBlockFormat BlockFormatOf(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text);
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}
