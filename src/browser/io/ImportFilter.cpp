/*
 * Reads and writes an import filter as line-based text and checks its numbers against a table.
 * Read parses into a local object and hands it over only after the form, the required keys and the
 * mapping have passed, so a refused file leaves the caller's filter as it was. Write builds the
 * whole text in memory before it touches the disk. Read knows only the file, so FitsTable has to
 * follow it before the mapping is used on a table.
 */
#include "browser/io/ImportFilter.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <set>

namespace {

constexpr QLatin1StringView kMagic("TessaryImportFilter 1");

bool ParseNumber(QStringView text, std::uint16_t& value)
{
    bool ok = false;
    const uint n = text.toUInt(&ok);
    // 65536 still parses as a uint, but the cast below would turn it into 0, so it is refused.
    if (!ok || n > 0xFFFF)
        return false;
    value = static_cast<std::uint16_t>(n);
    return true;
}

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

ImportFilter::ReadResult ImportFilter::Read(const QString& path, ImportFilter& filter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::CannotOpen;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // A text that ends in a line end splits into one empty string too many, and just that one is
    // dropped. An empty file leaves no lines at all and fails the test of the first line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != kMagic)
        return ReadResult::Invalid;

    ImportFilter read;
    bool haveApp = false, haveDescription = false, haveType = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return ReadResult::Invalid;
        const QStringView key = QStringView(line).left(eq);
        // The first '=' parts key from value: "Column=a=b" gives the name "a=b".
        const QString value = line.mid(eq + 1);
        // A second Application line fails the flag test here and falls through to the last branch,
        // which refuses the file.
        if (key == u"Application" && !haveApp) {
            read.application = value;
            haveApp = true;
        } else if (key == u"Description" && !haveDescription) {
            if (value.size() > kMaxDescription)
                return ReadResult::Invalid;
            read.description = value;
            haveDescription = true;
        } else if (key == u"RecordType" && !haveType) {
            if (!ParseNumber(value, read.recordType))
                return ReadResult::Invalid;
            haveType = true;
        } else if (key == u"Column") {
            // Columns must all come before the first Map line.
            if (value.size() > kMaxColumnName || !read.mapping.empty())
                return ReadResult::Invalid;
            read.columns.push_back(value);
        } else if (key == u"Map") {
            const qsizetype comma = value.indexOf(QLatin1Char(','));
            Mapping entry;
            if (comma < 0 || !ParseNumber(QStringView(value).left(comma), entry.field)
                || !ParseNumber(QStringView(value).mid(comma + 1), entry.column))
                return ReadResult::Invalid;
            read.mapping.push_back(entry);
        } else {
            return ReadResult::Invalid;
        }
    }
    if (!haveApp || !haveDescription || !haveType || read.columns.empty())
        return ReadResult::Invalid;
    // With three columns "Map=2,3" passes, while "Map=2,4" and "Map=0,1" are refused; a second
    // entry for field 2 fails the insert.
    std::set<std::uint16_t> fields;
    for (const Mapping& entry : read.mapping) {
        if (entry.field == 0 || entry.column > read.columns.size() || !fields.insert(entry.field).second)
            return ReadResult::Invalid;
    }
    filter = std::move(read);
    return ReadResult::Ok;
}

bool ImportFilter::Write(const QString& path) const
{
    if (HasLineBreak(application) || HasLineBreak(description) || description.size() > kMaxDescription)
        return false;
    QString text = kMagic + QLatin1Char('\n');
    text += QStringLiteral("Application=%1\nDescription=%2\nRecordType=%3\n").arg(application, description).arg(recordType);
    for (const QString& column : columns) {
        if (HasLineBreak(column))
            return false;
        text += QStringLiteral("Column=%1\n").arg(column.left(kMaxColumnName));
    }
    for (const Mapping& entry : mapping)
        text += QStringLiteral("Map=%1,%2\n").arg(entry.field).arg(entry.column);
    // Unless commit() is reached, QSaveFile drops its temporary file and a file already at path
    // stays unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

bool ImportFilter::FitsTable(std::size_t viewFields, std::uint16_t fieldCount) const
{
    if (mapping.size() > viewFields)
        return false;
    for (const Mapping& entry : mapping) {
        // Read has already refused field 0, so just the upper end is tested.
        if (entry.field > fieldCount)
            return false;
    }
    return true;
}
