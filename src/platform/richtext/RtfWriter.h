#pragma once
// Our RTF writer: a QTextDocument as RTF 1.9 that our reader and other word
// processors read back. Text outside ASCII is written as \uN with a '?' for
// readers that do not know Unicode; merge fields as MERGEFIELD fields.
#include <QByteArray>

class QTextDocument;

namespace RichText {

QByteArray WriteRtf(const QTextDocument& doc);

} // namespace RichText
