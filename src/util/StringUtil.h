#pragma once
// Bounded text routines. Formatted texts are printf-style (QString::vasprintf:
// %s takes UTF-8 text) and never longer than kMaxFormatted characters; limits
// count characters and never cut one in two.
#include <QString>

#include <cstdarg>
#include <cstddef>

constexpr int kMaxFormatted = 511;

// Byte buffers, for the places where a file or wire format counts bytes.
// size is the whole buffer including the terminator; size 0 writes nothing.
char* CopyToBuffer(char* buffer, const char* source, std::size_t size);
char* AppendToBuffer(char* buffer, const char* text, std::size_t size);
int FormatToBufferV(char* buffer, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int FormatToBuffer(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

QString FormatStringV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
QString FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A string with room for capacity - 1 characters holding the text (none:
// empty); a longer text is kept whole.
QString MakeSizedString(int capacity, const QString& text = QString());

// The first n characters of text; a surrogate pair is never split.
QString TruncateChars(const QString& text, int n);

// Removes leading and trailing blanks, tabs and newlines.
void TrimString(QString& text);
// Replaces every character below 32 by a blank.
void BlankControlChars(QString& text);
// The label without its '&' and ':' characters, at most 511 characters.
QString StripLabelChars(const QString& label);
// Only the ten decimal digits: no other script's digits, no superscripts.
inline bool IsDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline int DecimalDigitValue(QChar c) { return c.unicode() - u'0'; }

// Equal but for the case of the letters A to Z (other letters must match).
bool EqualFoldAZ(QStringView a, QStringView b);
