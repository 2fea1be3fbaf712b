/*
 * Text helpers for bounded C buffers and for QString. The buffer functions take the whole size,
 * count bytes and end the text with a null unless size is 0. The formatters stop at kMaxFormatted,
 * those for QString through TruncateChars, which counts UTF-16 units.
 */
#include "util/StringUtil.h"

#include <cstdio>
#include <cstring>

char* CopyToBuffer(char* buffer, const char* source, std::size_t size)
{
    if (size == 0)
        return buffer;
    // A null source counts as empty text.
    std::size_t n = source ? std::strlen(source) : 0;
    if (n > size - 1)
        n = size - 1;
    // memmove allows source to lie inside buffer.
    if (n)
        std::memmove(buffer, source, n);
    buffer[n] = '\0';
    return buffer;
}

char* AppendToBuffer(char* buffer, const char* text, std::size_t size)
{
    if (size == 0)
        return buffer;
    // The buffer must already hold a terminated text. With size 8, "abcde" leaves room for two
    // more characters.
    const std::size_t used = std::strlen(buffer);
    if (used < size - 1)
        CopyToBuffer(buffer + used, text, size - used);
    return buffer;
}

int FormatToBufferV(char* buffer, std::size_t size, const char* format, va_list args)
{
    // Formatting goes to scratch first, so arguments may point into buffer itself.
    char scratch[kMaxFormatted + 1];
    std::vsnprintf(scratch, sizeof scratch, format, args);
    CopyToBuffer(buffer, scratch, size);
    // The length kept after cutting, not the length the format asked for.
    return size ? static_cast<int>(std::strlen(buffer)) : 0;
}

int FormatToBuffer(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatToBufferV(buffer, size, format, args);
    va_end(args);
    return n;
}

QString FormatStringV(const char* format, va_list args)
{
    return TruncateChars(QString::vasprintf(format, args), kMaxFormatted);
}

QString FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    QString s = FormatStringV(format, args);
    va_end(args);
    return s;
}

QString MakeSizedString(int capacity, const QString& text)
{
    QString s;
    // Capacity only reserves memory; a longer text is kept whole.
    if (capacity > 1)
        s.reserve(capacity - 1);
    s.append(text);
    return s;
}

QString TruncateChars(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    if (text.size() <= n)
        return text;
    qsizetype cut = n;
    // A surrogate pair is not split: two letters and a pair, cut to 3, leave the two letters.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

void TrimString(QString& text)
{
    auto isSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype begin = 0;
    while (begin < text.size() && isSpace(text[begin]))
        ++begin;
    qsizetype end = text.size();
    while (end > begin && isSpace(text[end - 1]))
        --end;
    text = text.mid(begin, end - begin);
}

void BlankControlChars(QString& text)
{
    // Replaced one for one, so length and positions stay.
    for (QChar& c : text)
        if (c.unicode() < 32)
            c = u' ';
}

QString StripLabelChars(const QString& label)
{
    QString out;
    for (QChar c : label)
        if (c != u'&' && c != u':')
            out += c;
    return TruncateChars(out, kMaxFormatted);
}

bool EqualFoldAZ(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        // Only a to z fold, whatever the locale: "é" and "É" differ.
        if (x >= u'a' && x <= u'z') x = QChar(x.unicode() - 32);
        if (y >= u'a' && y <= u'z') y = QChar(y.unicode() - 32);
        if (x != y)
            return false;
    }
    return true;
}
