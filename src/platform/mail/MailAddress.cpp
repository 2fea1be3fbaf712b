/*
 * Turns typed text into mailboxes, and mailboxes into header tokens. ParseList tries
 * ParseStrictList first, which drives an AddressReader over the text, one ReadMailbox per member
 * with a comma or semicolon between them. When that refuses, LooseMailbox tries the text as a
 * single unquoted name before angle brackets and hands the bracketed part back to the strict
 * parser, so both ways build the address in ReadAddrSpec. The reader's methods share one position,
 * so after a failed attempt it must be set back before another form is tried.
 */
#include "platform/mail/MailAddress.h"

#include "platform/mail/MailHeader.h"

#include <QUrl>

namespace {

bool IsAtext(QChar c)
{
    // Tested before the narrowing to char, which would otherwise turn U+0141 into 0x41 and let it
    // pass as "A".
    if (c.unicode() >= 0x80)
        return false;
    char a = char(c.unicode());
    return (a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9')
        || QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(a);
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A recursive-descent reader over the text; every Read answers false and
// leaves the position undefined when the text does not fit.
class AddressReader {
public:
    explicit AddressReader(const QString& text) : m_text(text) {}

    // Skips first, so trailing blanks or a closing comment count as the end.
    bool AtEnd() { SkipCfws(); return m_at >= m_text.size(); }
    bool Take(QChar c)
    {
        SkipCfws();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    std::optional<MailAddress> ReadMailbox()
    {
        // A phrase, then "<"; or an addr-spec alone. The phrase reader stops at
        // "@" too, so try the addr-spec first from the same place.
        qsizetype start = m_at;
        if (std::optional<QString> address = ReadAddrSpec(); address && !Next('<'))
            return MailAddress(QString(), *address);
        m_at = start;
        QString name = ReadPhrase().value_or(QString());
        if (!Take(u'<'))
            return std::nullopt;
        std::optional<QString> address = ReadAddrSpec();
        if (!address || !Take(u'>'))
            return std::nullopt;
        return MailAddress(name, *address);
    }

private:
    bool Next(char c)
    {
        SkipCfws();
        return m_at < m_text.size() && m_text[m_at] == QLatin1Char(c);
    }

    // Blanks and comments, which may nest and hold quoted pairs.
    void SkipCfws()
    {
        for (;;) {
            while (m_at < m_text.size() && IsBlank(m_text[m_at]))
                ++m_at;
            if (m_at >= m_text.size() || m_text[m_at] != u'(')
                return;
            // Works on a copy of the position, which is stored only once the outermost comment
            // closes: "(a (b) c) x" takes the depth through 1, 2, 1, 0 and goes on after the last
            // ")". A backslash skips the character after it, so an escaped ")" closes nothing.
            qsizetype at = m_at;
            int depth = 0;
            do {
                if (m_text[at] == u'\\')
                    ++at;
                else if (m_text[at] == u'(')
                    ++depth;
                else if (m_text[at] == u')')
                    --depth;
                ++at;
            } while (depth > 0 && at < m_text.size());
            if (depth > 0)
                return;   // an open comment: the caller meets "(" and refuses
            m_at = at;
        }
    }

    // Skips no blanks, and returns an empty atom when the first character does not fit. Dots are
    // taken wherever they stand, so an address needs IsDotAtom afterwards.
    QString ReadAtom(bool dots, bool unicode)
    {
        QString atom;
        while (m_at < m_text.size()) {
            QChar c = m_text[m_at];
            bool ok = IsAtext(c) || (dots && c == u'.') || (unicode && c.unicode() >= 0x80);
            if (!ok)
                break;
            atom += c;
            ++m_at;
        }
        return atom;
    }

    // The contents of a quoted string, the quotes and pairs undone.
    std::optional<QString> ReadQuoted()
    {
        if (m_at >= m_text.size() || m_text[m_at] != u'"')
            return std::nullopt;
        QString text;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            QChar c = m_text[m_at];
            if (c == u'"') {
                ++m_at;
                return text;
            }
            // Steps onto the escaped character, which is then taken as it is, even a quote; a
            // backslash that ends the text leaves the string unclosed and refused.
            if (c == u'\\' && ++m_at >= m_text.size())
                break;
            c = m_text[m_at];
            // Control characters other than tab are refused, even after a backslash.
            if (c.unicode() < 0x20 && c != u'\t')
                break;
            text += c;
        }
        return std::nullopt;
    }

    // Words (atoms or quoted strings, dots allowed as people write initials).
    std::optional<QString> ReadPhrase()
    {
        QStringList words;
        // Each turn takes at least one character or leaves, so the loop ends. The words are joined
        // by one blank whatever stood between them: "Doe, Jane" (home) J. gives Doe, Jane J.
        for (;;) {
            SkipCfws();
            if (m_at < m_text.size() && m_text[m_at] == u'"') {
                std::optional<QString> quoted = ReadQuoted();
                if (!quoted)
                    return std::nullopt;
                words.append(*quoted);
                continue;
            }
            QString atom = ReadAtom(true, true);
            if (atom.isEmpty())
                break;
            words.append(atom);
        }
        if (words.isEmpty())
            return std::nullopt;
        return words.join(u' ');
    }

    // Accepts runs of atext separated by single dots: "a.b" passes, while "", ".a", "a." and
    // "a..b" do not.
    static bool IsDotAtom(const QString& text)
    {
        if (text.isEmpty() || text.startsWith(u'.') || text.endsWith(u'.') || text.contains(QLatin1String("..")))
            return false;
        for (QChar c : text)
            if (!IsAtext(c) && c != u'.')
                return false;
        return true;
    }

    // local-part "@" domain, in the form it is written.
    std::optional<QString> ReadAddrSpec()
    {
        // Blanks and comments are skipped only here, not around the "@", so "jane @example.org" is
        // refused.
        SkipCfws();
        QString local;
        if (m_at < m_text.size() && m_text[m_at] == u'"') {
            std::optional<QString> quoted = ReadQuoted();
            if (!quoted)
                return std::nullopt;
            for (QChar c : *quoted)
                if (c.unicode() >= 0x7F)   // DEL and beyond, as the domain and the name refuse them
                    return std::nullopt;
            local = *quoted;
        } else {
            // A non-ASCII letter stops the atom, and the test for "@" below then refuses the
            // address.
            local = ReadAtom(true, false);
            if (!IsDotAtom(local))
                return std::nullopt;
        }
        if (m_at >= m_text.size() || m_text[m_at] != u'@')
            return std::nullopt;
        ++m_at;
        std::optional<QString> domain = ReadDomain();
        if (!domain)
            return std::nullopt;
        return (IsDotAtom(local) ? local : Quoted(local)) + u'@' + *domain;
    }

    std::optional<QString> ReadDomain()
    {
        if (m_at < m_text.size() && m_text[m_at] == u'[') {
            qsizetype close = m_text.indexOf(u']', m_at);
            if (close < 0)
                return std::nullopt;
            QString literal = m_text.mid(m_at, close + 1 - m_at);
            for (QChar c : literal.mid(1, literal.size() - 2))
                if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == u'[' || c == u'\\')
                    return std::nullopt;
            m_at = close + 1;
            return literal;
        }
        QString domain = ReadAtom(true, true);
        // A domain in another script goes out in its ASCII (punycode) form.
        QString ascii = QString::fromLatin1(QUrl::toAce(domain, QUrl::AceTransitionalProcessing));
        // The conversion gives an empty result for a name it cannot encode; bücher.example comes
        // out as xn--bcher-kva.example.
        if (ascii.isEmpty() || !IsDotAtom(ascii))
            return std::nullopt;
        // IsDotAtom still admits characters such as "_" and "!"; a label may hold only letters,
        // digits and hyphens.
        for (const QString& label : ascii.split(u'.'))
            for (QChar c : label)
                if (!c.isLetterOrNumber() && c != u'-')
                    return std::nullopt;
        return ascii;
    }

    static QString Quoted(const QString& text)
    {
        QString quoted = QStringLiteral("\"");
        for (QChar c : text) {
            if (c == u'"' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        return quoted + u'"';
    }

    // Held by reference, so the text must outlive the reader.
    const QString& m_text;
    qsizetype m_at = 0;
};

std::optional<QList<MailAddress>> ParseStrictList(const QString& text);

// "Doe, Jane <jane@example.org>" as one mailbox: everything before the last
// "<" is the name, as people type it without quotes.
std::optional<MailAddress> LooseMailbox(const QString& text)
{
    QString trimmed = text.trimmed();
    qsizetype open = trimmed.lastIndexOf(u'<');
    if (open < 0 || !trimmed.endsWith(u'>'))
        return std::nullopt;
    QString name = trimmed.left(open).simplified();
    for (QChar c : name)
        if (c == u'"' || c == u'<' || c == u'>' || c == u'(' || c == u')' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    std::optional<QList<MailAddress>> address = ParseStrictList(trimmed.mid(open));
    if (name.isEmpty() || !address || address->size() != 1 || !address->first().Name().isEmpty())
        return std::nullopt;
    return MailAddress(name, address->first().Address());
}

std::optional<QList<MailAddress>> ParseStrictList(const QString& text)
{
    AddressReader reader(text);
    QList<MailAddress> list;
    while (!reader.AtEnd()) {
        if (reader.Take(u',') || reader.Take(u';'))
            continue;   // an empty member of the list
        std::optional<MailAddress> mailbox = reader.ReadMailbox();
        if (!mailbox)
            return std::nullopt;
        list.append(*mailbox);
        if (!reader.AtEnd() && !reader.Take(u',') && !reader.Take(u';'))
            return std::nullopt;
    }
    if (list.isEmpty())
        return std::nullopt;
    return list;
}

} // namespace

std::optional<QList<MailAddress>> MailAddress::ParseList(const QString& text)
{
    if (std::optional<QList<MailAddress>> list = ParseStrictList(text))
        return list;
    if (std::optional<MailAddress> mailbox = LooseMailbox(text))
        return QList<MailAddress> {*mailbox};
    return std::nullopt;
}

std::optional<MailAddress> MailAddress::Parse(const QString& text)
{
    std::optional<QList<MailAddress>> list = ParseList(text);
    if (!list || list->size() != 1)
        return std::nullopt;
    return list->first();
}

// The result holds at least one token, which AddressTokens relies on when it adds a comma to the
// last.
QList<QByteArray> MailAddress::HeaderTokens(int firstRoom) const
{
    QList<QByteArray> tokens;
    QString name = m_name.simplified();
    if (!name.isEmpty()) {
        if (NeedsEncoding(name)) {
            // Encoded-words stand without quotes, because mail readers do not decode them inside a
            // quoted string.
            tokens = EncodedWords(name, firstRoom);
        } else {
            QByteArray quoted = "\"";
            for (QChar c : name) {
                if (c == u'"' || c == u'\\')
                    quoted += '\\';
                // The narrowing loses nothing: NeedsEncoding has sent any name with a character
                // from U+0080 up to the other branch.
                quoted += char(c.unicode());
            }
            tokens.append(quoted + '"');
        }
        tokens.append('<' + m_address.toLatin1() + '>');
    } else {
        tokens.append(m_address.toLatin1());
    }
    return tokens;
}
