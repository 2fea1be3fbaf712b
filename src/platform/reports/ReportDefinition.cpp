/*
 * Reads and writes report definitions as a fixed binary header followed by escaped text lines.
 * Write() builds the whole file in memory and hands it to QSaveFile; Read() checks in turn the
 * magic, the format line and each key, and fills the caller's object only when all of it is sound.
 * Escape() and Unescape() are inverses, and so are ColumnLine() and ParseColumn(): a change to one
 * side needs the same change to the other, or saved files stop being readable.
 */
#include "platform/reports/ReportDefinition.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// Read() compares the whole line, so a changed text here turns away the files already saved as
// Foreign.
constexpr QLatin1StringView kFormatLine("TessaryReport 1");

// The names are what stands in the files, and they compare with regard to case: a renamed one
// makes existing columns unreadable.
constexpr struct {
    ReportDefinition::Align align;
    const char* name;
} kAligns[] = {
    {ReportDefinition::Align::Left, "left"},
    {ReportDefinition::Align::Center, "center"},
    {ReportDefinition::Align::Right, "right"},
};

// Texts may hold line breaks and backslashes: both are escaped on a line.
QString Escape(const QString& text)
{
    QString out = text;
    // Backslashes go first. Done later, this step would double the ones that the other
    // replacements put in.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    // A bar inside a text becomes \p, so that a bare bar on a column line can only be a separator.
    out.replace(QLatin1Char('|'), QLatin1String("\\p"));
    return out;
}

// One pass from left to right, so that an escaped backslash before an n gives a backslash and an
// n, not a line break. A lone backslash at the end or an unknown escape gives none.
std::optional<QString> Unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\': out += QLatin1Char('\\'); break;
        case u'n': out += QLatin1Char('\n'); break;
        case u'r': out += QLatin1Char('\r'); break;
        case u'p': out += QLatin1Char('|'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Both bounds are included; text that is no number or overflows an int gives none.
std::optional<int> ParseInt(QStringView text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// A column: field|caption|width|align|font|points|bold|sum
QString ColumnLine(const ReportDefinition::Column& c)
{
    const char* align = "left";
    for (const auto& a : kAligns)
        if (a.align == c.align)
            align = a.name;
    // A column Name with the caption Name and otherwise default values gives
    // "Name|Name|30|left||10|0|0", where the empty part is the font family.
    return QStringList{Escape(c.field), Escape(c.caption), QString::number(c.widthMm), QLatin1String(align),
                       Escape(c.fontFamily), QString::number(c.fontPoints), QString::number(c.bold ? 1 : 0),
                       QString::number(c.sum ? 1 : 0)}
        .join(QLatin1Char('|'));
}

std::optional<ReportDefinition::Column> ParseColumn(const QString& line)
{
    // Split before unescaping, while \p still hides the bars inside texts. Empty parts are kept,
    // so an empty caption or font still counts towards the eight.
    const QStringList parts = line.split(QLatin1Char('|'));
    if (parts.size() != 8)
        return std::nullopt;
    ReportDefinition::Column c;
    const auto field = Unescape(parts[0]);
    const auto caption = Unescape(parts[1]);
    const auto width = ParseInt(parts[2], 1, 1000);
    const auto font = Unescape(parts[4]);
    const auto points = ParseInt(parts[5], 1, 200);
    const auto bold = ParseInt(parts[6], 0, 1);
    const auto sum = ParseInt(parts[7], 0, 1);
    if (!field || field->isEmpty() || !caption || !width || !font || !points || !bold || !sum)
        return std::nullopt;
    bool alignKnown = false;
    for (const auto& a : kAligns) {
        if (parts[3] == QLatin1String(a.name)) {
            c.align = a.align;
            alignKnown = true;
        }
    }
    if (!alignKnown)
        return std::nullopt;
    c.field = *field;
    c.caption = *caption;
    c.widthMm = *width;
    c.fontFamily = *font;
    c.fontPoints = *points;
    c.bold = *bold != 0;
    c.sum = *sum != 0;
    return c;
}

bool HasMagic(const QByteArray& bytes)
{
    // The bytes are compared unsigned: where char is signed, 0xBC would be negative and never
    // match.
    return bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == (ReportDefinition::kMagic & 0xFF)
           && static_cast<std::uint8_t>(bytes[1]) == (ReportDefinition::kMagic >> 8);
}

// The description in a header known to be whole and to carry the magic.
QString DescriptionOf(const QByteArray& header)
{
    // Offsets count from the start of the header. For "Sales" the NUL is at 7, so 5 bytes are
    // taken from offset 2. Read() passes the whole file, so a NUL found behind the header must not
    // stretch the description into the text.
    const qsizetype end = header.indexOf('\0', 2);
    const qsizetype stop = end < 0 || end > ReportDefinition::kHeaderSize ? ReportDefinition::kHeaderSize : end;
    return QString::fromUtf8(header.mid(2, stop - 2));
}

} // namespace

std::optional<QString> ReportDefinition::Description(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the header is read and the format line is not looked at, so reports that Read() calls
    // Foreign still show a description.
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !HasMagic(header))
        return std::nullopt;
    return DescriptionOf(header);
}

ReportDefinition::ReadResult ReportDefinition::Read(const QString& path, ReportDefinition& definition)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::CannotOpen;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kHeaderSize || !HasMagic(bytes))
        return ReadResult::NotAReport;
    QStringList lines = QString::fromUtf8(bytes.mid(kHeaderSize)).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first() != kFormatLine)
        return ReadResult::Foreign;
    // Write() ends each line with a line feed, which leaves one empty piece after the split. An
    // empty line anywhere else has no '=' and counts as damage.
    if (lines.last().isEmpty())
        lines.removeLast();

    // Filled apart from the caller's object, which stays untouched on each failing return. Keys
    // that are missing keep their defaults; of a repeated text key the last one counts.
    ReportDefinition read;
    read.description = DescriptionOf(bytes);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The first '=' ends the key, so "Title=a=b" gives the title "a=b".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return ReadResult::Damaged;
        const QStringView key = QStringView(line).left(eq);
        const QString value = line.mid(eq + 1);
        // Handled before the Unescape() below, since ParseColumn() needs the value still escaped.
        if (key == u"Column") {
            const auto column = ParseColumn(value);
            if (!column)
                return ReadResult::Damaged;
            read.columns.push_back(*column);
            continue;
        }
        if (key == u"Counts") {
            const auto n = ParseInt(value, 0, 1);
            if (!n)
                return ReadResult::Damaged;
            read.counts = *n != 0;
            continue;
        }
        const auto text = Unescape(value);
        if (!text)
            return ReadResult::Damaged;
        if (key == u"Title")
            read.title = *text;
        else if (key == u"PageHeader")
            read.pageHeader = *text;
        else if (key == u"PageFooter")
            read.pageFooter = *text;
        else if (key == u"GroupBy")
            read.groupField = *text;
        else
            return ReadResult::Damaged;
    }
    if (read.columns.empty())
        return ReadResult::Damaged;
    definition = std::move(read);
    return ReadResult::Ok;
}

bool ReportDefinition::Write(const QString& path) const
{
    QByteArray header(kHeaderSize, '\0');
    header[0] = static_cast<char>(kMagic & 0xFF);
    header[1] = static_cast<char>(kMagic >> 8);
    const QByteArray desc = description.toUtf8();
    // With the longest description, 469 bytes, the text ends at offset 470 and the last header
    // byte stays zero as its NUL. A NUL inside the text would cut it short when read back.
    if (desc.size() > kMaxDescriptionBytes || desc.contains('\0'))
        return false;
    // Replaces as many bytes as it puts in, so the header keeps its size and the text starts where
    // Read() looks for it.
    header.replace(2, desc.size(), desc);

    QString text = kFormatLine + QLatin1Char('\n');
    // One arg() call for each line: in a chain, a "%1" typed by the user would be taken for a
    // place marker.
    text += QStringLiteral("Title=%1\n").arg(Escape(title));
    text += QStringLiteral("PageHeader=%1\n").arg(Escape(pageHeader));
    text += QStringLiteral("PageFooter=%1\n").arg(Escape(pageFooter));
    text += QStringLiteral("GroupBy=%1\n").arg(Escape(groupField));
    text += QStringLiteral("Counts=%1\n").arg(counts ? 1 : 0);
    for (const Column& c : columns)
        text += QStringLiteral("Column=%1\n").arg(ColumnLine(c));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = header + text.toUtf8();
    // Returning without commit() drops the temporary file and leaves an existing report as it was.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
