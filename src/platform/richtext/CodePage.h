#pragma once
// Windows code pages of RTF text (\ansicpg, a font's \fcharset) to Unicode,
// through the C library's converters. A code page the system cannot convert
// reads as Windows-1252; a byte that has no character becomes U+FFFD.
#include <QByteArrayView>
#include <QString>

namespace RichText {

// The code page of a font character set; 0 for the document's own.
int CodePageOfCharset(int charset);
// Appends the bytes, read in the code page, to out.
void DecodeCodePage(int codePage, QByteArrayView bytes, QString& out);

} // namespace RichText
