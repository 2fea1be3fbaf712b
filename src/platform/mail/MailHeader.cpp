#include "platform/mail/MailHeader.h"

namespace {

constexpr QByteArrayView kWordStart = "=?UTF-8?B?";
constexpr QByteArrayView kWordEnd = "?=";

// The UTF-8 bytes a word of this many characters can carry: base64 turns
// each three bytes into four characters.
qsizetype BytesForRoom(int room)
{
    qsizetype payload = room - kWordStart.size() - kWordEnd.size();
    return payload < 4 ? 3 : payload / 4 * 3;
}

QByteArray Word(const QByteArray& bytes)
{
    return kWordStart.toByteArray() + bytes.toBase64() + kWordEnd.toByteArray();
}

} // namespace

QString CleanHeaderText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        clean += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(u' ') : c;
    return clean.trimmed();
}

bool NeedsEncoding(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80 || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    // Plain text that reads as an encoded-word would be decoded by the reader.
    return text.contains(QLatin1String("=?"));
}

QList<QByteArray> EncodedWords(const QString& text, int firstRoom)
{
    QList<QByteArray> words;
    QByteArray bytes;
    qsizetype room = BytesForRoom(firstRoom);
    for (qsizetype i = 0; i < text.size();) {
        // One character: a surrogate pair stays whole.
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QByteArray character = text.mid(i, length).toUtf8();
        i += length;
        if (!bytes.isEmpty() && bytes.size() + character.size() > room) {
            words.append(Word(bytes));
            bytes.clear();
            room = BytesForRoom(75);
        }
        bytes += character;
    }
    if (!bytes.isEmpty())
        words.append(Word(bytes));
    return words;
}

QList<QByteArray> UnstructuredTokens(const QString& text, int firstRoom)
{
    QString clean = CleanHeaderText(text);
    if (clean.isEmpty())
        return {};
    if (NeedsEncoding(clean))
        return EncodedWords(clean, firstRoom);
    // SMTP refuses a line longer than 998 octets, and a word is never folded:
    // a word longer than a line of its own can hold goes as encoded-words.
    // The first line also holds the field's name (the room it leaves tells).
    const qsizetype longestFirst = firstRoom + (kSmtpLineLimit - kHeaderLineRoom);
    const qsizetype longestOther = kSmtpLineLimit - 1;
    QList<QByteArray> tokens;
    for (const QString& word : clean.split(u' ')) {
        if (word.size() > (tokens.isEmpty() ? longestFirst : longestOther))
            tokens += EncodedWords(word, tokens.isEmpty() ? firstRoom : 75);
        else
            tokens.append(word.toLatin1());
    }
    return tokens;
}

QByteArray FoldedHeaderField(const QByteArray& name, const QList<QByteArray>& tokens)
{
    QByteArray field = name + ':';
    qsizetype lineLength = field.size();
    bool first = true;
    for (const QByteArray& token : tokens) {
        // The first token stays on the name's line; an empty token (a second
        // blank of the text) never starts a line.
        if (!first && !token.isEmpty() && lineLength + 1 + token.size() > kHeaderLineRoom) {
            field += "\n";
            lineLength = 0;
        }
        field += ' ' + token;
        lineLength += 1 + token.size();
        first = false;
    }
    return field + '\n';
}
