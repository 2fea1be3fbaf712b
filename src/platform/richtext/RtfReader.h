#pragma once
// Our RTF reader: RTF 1.9 into a QTextDocument, as far as the editor shows
// it (fonts, sizes, colours, bold, italic, underline, strike, super- and
// subscript, paragraphs with alignment, indents, spacing and tab stops,
// page breaks, tables, pictures, merge fields, Unicode and code pages, the
// page and the summary information).
//
// A tokenizer feeds a stack of group states; each group starts with its
// parent's character and paragraph properties and destination. A
// destination the reader does not know (and every \* destination it does
// not know) is passed over whole; the text around it is kept. Control words
// it does not know are passed over. Input that breaks off or is malformed
// gives the best reading with status Damaged; only input that is not RTF at
// all is refused.
#include <QByteArrayView>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace RichText {

enum class ReadStatus {
    Ok,
    Damaged,   // the text read so far is in the document
    NotRtf,    // nothing was read
};

// Replaces the document's content (and its page and summary) by the RTF.
ReadStatus ReadRtf(QByteArrayView rtf, QTextDocument& doc);
// Inserts the RTF's text at the cursor, which ends after it.
ReadStatus InsertRtf(QByteArrayView rtf, QTextCursor& cursor);
bool LooksLikeRtf(QByteArrayView data);
// Reads a kept header or footer group ({\header ...}, see
// GetHeaderFooterGroups) into doc as a document of its own; answers its
// destination word ("header", "footerf", ...), empty when it is none.
QByteArray ReadHeaderFooterGroup(QByteArrayView group, QTextDocument& doc);
// The destination word of a kept header or footer group, empty for none.
QByteArray HeaderFooterWord(QByteArrayView group);
// The document's header or footer of that word, edited or as the file
// kept it, into part; false when the document has none of that word.
bool ReadHeaderFooter(const QTextDocument& doc, QByteArrayView word, QTextDocument& part);

} // namespace RichText
