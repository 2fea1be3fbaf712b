/*
 * Turns text into delimited cells and encoded bytes, and writes the bytes to a device the caller
 * owns. Quote and Encode are static and touch no state; Write encodes but does no quoting of its
 * own, so cells have to go through Quote first. The first failed write is remembered in m_good and
 * blocks the later ones.
 */
#include "browser/io/DelimitedText.h"

#include <QIODevice>

#include <array>
#include <cstdint>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// ASCII and 0xA0 to 0xFF have the same code in both sets. The rest is searched in the table, so
// U+20AC at index 0 gives 0x80.
char Cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

DelimitedText::DelimitedText(QIODevice& device, TextEncoding encoding) : m_device(device), m_encoding(encoding) {}

QString DelimitedText::Quote(const QString& text, QChar delimiter, QChar enclose)
{
    const QChar quote = enclose.isNull() ? QLatin1Char('"') : enclose;
    bool bNeeded = !enclose.isNull();
    bool bHasQuote = false;
    for (const QChar c : text) {
        if (c == quote)
            bHasQuote = true;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || (c == delimiter && !delimiter.isNull()))
            bNeeded = true;
    }
    // A quote character alone also forces enclosing, since it has to be doubled: a"b becomes
    // "a""b".
    if (!bNeeded && !bHasQuote)
        return text;
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += quote;
    for (const QChar c : text) {
        quoted += c;
        if (c == quote)
            quoted += quote;
    }
    quoted += quote;
    return quoted;
}

QByteArray DelimitedText::Encode(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::kUtf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (const QChar c : text)
        bytes.append(Cp1252Byte(c.unicode()));
    return bytes;
}

bool DelimitedText::Write(const QString& text)
{
    if (!m_good)
        return false;
    const QByteArray bytes = Encode(text, m_encoding);
    // An error (-1) and a short count both fail.
    m_good = m_device.write(bytes) == bytes.size();
    return m_good;
}
