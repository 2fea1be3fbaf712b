#pragma once
// The text of one INI file, held line by line so that a change touches only
// the lines it must: comments, blank lines, the order of sections and keys and
// lines we do not understand are written back byte for byte.
//
// The format is that of the profile functions: "[section]" lines, "key=value"
// lines, comments beginning with ';' (or '#'). Sections and keys compare
// without regard to case; blanks around keys and values are not part of them;
// values are otherwise taken verbatim, with no escaping. Lines before the first
// section belong to none. Where a section or key occurs twice, the first counts.
//
// Each line keeps its own line end (LF, CR LF, or LF behind several CRs; the
// last line may have none), so that a file with mixed ends is written back as
// it was read; new lines take the end of the file's first line. A UTF-8
// byte-order mark in front of the first line is passed over and written back.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& text);

    QByteArray ToText() const;
    bool IsEmpty() const { return m_lines.empty(); }

    std::optional<QString> Read(const QString& section, const QString& key) const;
    // Section names, then the keys of a section, in file order, each once.
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // Sets the value: an existing key keeps its place, a new key goes behind the
    // last key of its section, a new section to the end of the file. False, and
    // nothing changed, for a name or value the format cannot hold (empty names,
    // line breaks, half a surrogate pair, '=' in a key, ']' in a section name,
    // a key that would read as a section or a comment).
    bool Write(const QString& section, const QString& key, const QString& value);
    // Each answers whether anything changed.
    bool RemoveKey(const QString& section, const QString& key);
    bool RemoveSection(const QString& section);

    static bool IsWritableName(const QString& section, const QString& key, const QString& value);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray raw;    // as read, without its line end
        QByteArray end;    // the line end as read: the LF and the CRs before it
        LineKind kind = LineKind::Other;
        QString name;      // the section name or the key
        QString value;     // a key's value
    };

    static Line ParseLine(const QByteArray& raw);
    // The first line of the first section of that name, or -1.
    int FindSection(const QString& section) const;
    // The end (one past the last line) of the section that starts at index.
    int SectionEnd(int index) const;
    // A new line with the file's line end, at index; the line before it gets
    // an end when it was the last line and had none.
    void InsertLine(int index, const QByteArray& raw);

    std::vector<Line> m_lines;
    bool m_bCrLf = false;   // new lines end in CR LF
    bool m_bBom = false;    // the file begins with a UTF-8 byte-order mark
};
