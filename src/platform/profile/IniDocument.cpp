/*
 * Holds an INI file as a list of lines, each with its original bytes, its line end and what was
 * parsed from it. Lookups go through FindSection and SectionEnd over that list; edits replace,
 * insert or erase single lines, and ToText joins what is there, so untouched lines come back byte
 * for byte. Names compare without regard to case. Where a section is repeated, reading and writing
 * use the first one, while RemoveSection removes them all.
 */
#include "platform/profile/IniDocument.h"

#include <QStringDecoder>

#include <utility>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Strips blanks and tabs only; QString::trimmed would also take other white space, such as a
// no-break space at the edge of a value.
QString Trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

// A name or value that begins with U+FEFF keeps it: only the file's first
// bytes can be a byte-order mark, and the document passes over those itself.
QString FromUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

IniDocument::IniDocument(const QByteArray& input)
{
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    QByteArrayView text(input);
    if (text.startsWith(kBom)) {
        m_bBom = true;
        text = text.sliced(3);
    }
    bool endSeen = false;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf('\n', start);
        const qsizetype next = lf < 0 ? text.size() : lf + 1;
        qsizetype contentEnd = lf < 0 ? text.size() : lf;
        // Carriage returns belong to the line end, not the content: "a=1\r\nb=2" gives "a=1" with
        // the end "\r\n", then "b=2" with an empty end. A CR without an LF after it does not split
        // lines.
        while (contentEnd > start && text[contentEnd - 1] == '\r')
            --contentEnd;
        Line line = ParseLine(text.sliced(start, contentEnd - start).toByteArray());
        line.end = text.sliced(contentEnd, next - contentEnd).toByteArray();
        // The first line that ends in LF decides the line end used for inserted lines.
        if (!endSeen && line.end.endsWith('\n')) {
            endSeen = true;
            m_bCrLf = line.end.startsWith('\r');
        }
        m_lines.push_back(std::move(line));
        start = next;
    }
}

// Classifies one line without its end. The raw bytes are kept whole, so indentation, comments and
// lines that fit no form survive in ToText.
IniDocument::Line IniDocument::ParseLine(const QByteArray& raw)
{
    Line line;
    line.raw = raw;
    const QByteArray text = TrimBlanks(raw);
    // Text after the "]" is not part of the name: "[ Main ] x" is the section "Main". An opening
    // bracket that never closes makes the line neither a section nor a key, even if it holds "=".
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = Trimmed(FromUtf8(text.mid(1, close - 1)));
        }
        return line;
    }
    if (text.startsWith(';') || text.startsWith('#'))
        return line;
    // The first "=" splits, so "path=a=b" has the value "a=b". A ";" later in the line stays in
    // the value, and a line starting with "=" is no key.
    const qsizetype equals = text.indexOf('=');
    if (equals > 0) {
        const QString key = Trimmed(FromUtf8(text.left(equals)));
        if (!key.isEmpty()) {
            line.kind = LineKind::Key;
            line.name = key;
            line.value = Trimmed(FromUtf8(text.mid(equals + 1)));
        }
    }
    return line;
}

QByteArray IniDocument::ToText() const
{
    QByteArray text = m_bBom ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    for (const Line& line : m_lines)
        text += line.raw + line.end;
    return text;
}

// Takes an index from 0 up to the number of lines. The insertion shifts later lines and
// invalidates references into m_lines.
void IniDocument::InsertLine(int index, const QByteArray& raw)
{
    const QByteArray end = m_bCrLf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    // An end of carriage returns alone (the last line of a file cut short, or
    // written by a program ending lines in CR) would run the new line into it.
    if (index > 0 && !m_lines[index - 1].end.endsWith('\n'))
        m_lines[index - 1].end = m_lines[index - 1].end.isEmpty() ? end : m_lines[index - 1].end + '\n';
    // Parsed like a line from the file, so lookups see the new section or key at once.
    Line line = ParseLine(raw);
    line.end = end;
    m_lines.insert(m_lines.begin() + index, std::move(line));
}

int IniDocument::FindSection(const QString& section) const
{
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
        if (m_lines[i].kind == LineKind::Section && SameName(m_lines[i].name, section))
            return i;
    return -1;
}

// Gives the index one past the section's last line: for "[A]", "x=1", "", "[B]", index 0 gives 3.
// Comments and blank lines before the next header belong to the section above.
int IniDocument::SectionEnd(int index) const
{
    int end = index + 1;
    while (end < static_cast<int>(m_lines.size()) && m_lines[end].kind != LineKind::Section)
        ++end;
    return end;
}

// The first matching key wins. A key with nothing after "=" gives an empty string, which is
// distinct from no value at all.
std::optional<QString> IniDocument::Read(const QString& section, const QString& key) const
{
    const int start = FindSection(section);
    if (start < 0)
        return std::nullopt;
    for (int i = start + 1, end = SectionEnd(start); i < end; ++i)
        if (m_lines[i].kind == LineKind::Key && SameName(m_lines[i].name, key))
            return m_lines[i].value;
    return std::nullopt;
}

// Repeated sections are listed once, in file order and with the spelling of the first.
QStringList IniDocument::Sections() const
{
    QStringList names;
    for (const Line& line : m_lines)
        if (line.kind == LineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    return names;
}

QStringList IniDocument::Keys(const QString& section) const
{
    QStringList keys;
    const int start = FindSection(section);
    if (start < 0)
        return keys;
    for (int i = start + 1, end = SectionEnd(start); i < end; ++i)
        if (m_lines[i].kind == LineKind::Key && !keys.contains(m_lines[i].name, Qt::CaseInsensitive))
            keys << m_lines[i].name;
    return keys;
}

// Accepts only names that ParseLine would read back unchanged, and values that fit on one line.
bool IniDocument::IsWritableName(const QString& section, const QString& key, const QString& value)
{
    const QString s = Trimmed(section);
    const QString k = Trimmed(key);
    // Outer blanks would be trimmed on reading, so the name would no longer match what was
    // written.
    if (s.isEmpty() || k.isEmpty() || s != section || k != key)
        return false;
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || section.contains(u']'))
        return false;
    // Half a surrogate pair has no UTF-8 form: it would be written as '?'.
    if (!section.isValidUtf16() || !key.isValidUtf16() || !value.isValidUtf16())
        return false;
    // A key holding "=" would be split too early, and one starting with "[", ";" or "#" would be
    // read as a section or a comment.
    return !key.contains(u'=') && !key.startsWith(u'[') && !key.startsWith(u';') && !key.startsWith(u'#');
}

bool IniDocument::Write(const QString& section, const QString& key, const QString& value)
{
    if (!IsWritableName(section, key, value))
        return false;
    const int start = FindSection(section);
    if (start < 0) {
        // A blank line sets the new section apart, unless the document is empty or already ends in
        // one.
        if (!m_lines.empty() && !TrimBlanks(m_lines.back().raw).isEmpty())
            InsertLine(static_cast<int>(m_lines.size()), QByteArray());
        InsertLine(static_cast<int>(m_lines.size()), '[' + section.toUtf8() + ']');
        InsertLine(static_cast<int>(m_lines.size()), key.toUtf8() + '=' + value.toUtf8());
        return true;
    }
    const int end = SectionEnd(start);
    // Follows the last key seen, so a new key goes before the comments and blank lines that close
    // the section: with "[A]", "x=1", "", "[B]" it lands at index 2. A section without keys gets
    // it right below its header.
    int insertAt = start + 1;
    for (int i = start + 1; i < end; ++i) {
        Line& line = m_lines[i];
        if (line.kind != LineKind::Key)
            continue;
        if (SameName(line.name, key)) {
            // The key keeps its spelling, its place and its line end.
            QByteArray end = std::move(line.end);
            // The line is rebuilt without its old spacing: "  Key = 1" becomes "Key=2". The new
            // Line has no end of its own, so the old one is moved out first and put back after.
            line = ParseLine(line.name.toUtf8() + '=' + value.toUtf8());
            line.end = std::move(end);
            return true;
        }
        insertAt = i + 1;
    }
    InsertLine(insertAt, key.toUtf8() + '=' + value.toUtf8());
    return true;
}

bool IniDocument::RemoveKey(const QString& section, const QString& key)
{
    const int start = FindSection(section);
    if (start < 0)
        return false;
    bool bChanged = false;
    // Goes from the bottom up, so an erasure does not shift lines still to be visited. All repeats
    // of the key go; otherwise Read would find the next one.
    for (int i = SectionEnd(start) - 1; i > start; --i) {
        if (m_lines[i].kind == LineKind::Key && SameName(m_lines[i].name, key)) {
            m_lines.erase(m_lines.begin() + i);
            bChanged = true;
        }
    }
    return bChanged;
}

bool IniDocument::RemoveSection(const QString& section)
{
    bool bChanged = false;
    // Searches afresh after each erasure because the indices have moved. A repeat left behind
    // would become the first match and bring the section back to readers.
    for (int start = FindSection(section); start >= 0; start = FindSection(section)) {
        m_lines.erase(m_lines.begin() + start, m_lines.begin() + SectionEnd(start));
        bChanged = true;
    }
    return bChanged;
}
