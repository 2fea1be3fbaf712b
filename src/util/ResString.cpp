#include "util/ResString.h"

#include "util/StringUtil.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <cstdarg>

namespace {

// Undoes the three escapes of the table file: \n, \t and \\.
QString Unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            QChar n = text[i + 1];
            if (n == u'n') { out += u'\n'; ++i; continue; }
            if (n == u't') { out += u'\t'; ++i; continue; }
            if (n == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += c;
    }
    return out;
}

// Reads one table file into t; a later file's id replaces an earlier one's.
void ReadTableFile(const QString& path, QHash<unsigned, QString>& t)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const unsigned id = line.left(tab).toUInt(&ok);
        if (ok)
            t.insert(id, Unescape(QStringView(line).mid(tab + 1)));
    }
}

// The table is the shared file and one file per module beside it
// (resources/strings/*.txt), read in the order of their names.
const QHash<unsigned, QString>& Table()
{
    static const QHash<unsigned, QString> table = [] {
        QHash<unsigned, QString> t;
        ReadTableFile(QStringLiteral(":/strings.txt"), t);
        QDir modules(QStringLiteral(":/strings"));
        const QStringList files = modules.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        for (const QString& name : files)
            ReadTableFile(modules.filePath(name), t);
        return t;
    }();
    return table;
}

} // namespace

bool HasResString(unsigned id) { return Table().contains(id); }

QString LoadResString(unsigned id)
{
    return LoadResStringSized(256, id);
}

QString LoadResStringSized(int capacity, unsigned id)
{
    return TruncateChars(Table().value(id), capacity - 1);
}

QString FormatResStringV(unsigned id, va_list args)
{
    const QByteArray format = Table().value(id).toUtf8();
    return FormatStringV(format.constData(), args);
}

QString FormatResString(unsigned id, ...)
{
    va_list args;
    va_start(args, id);
    QString s = FormatResStringV(id, args);
    va_end(args);
    return s;
}
