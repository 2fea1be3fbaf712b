#include "util/ResString.h"

#include "util/StringUtil.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QHash>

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

// Reads one table file (UTF-8) into t; a later file's id replaces an
// earlier one's. The file is taken whole and split here: it is read at every
// start, and a text stream's line reading costs several times as much.
void ReadTableFile(const QString& path, QHash<unsigned, QString>& t)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const unsigned id = line.first(tab).toUInt(&ok);
        if (!ok)
            continue;
        const QByteArrayView text = line.sliced(tab + 1);
        const QString decoded = QString::fromUtf8(text);
        t.insert(id, text.contains('\\') ? Unescape(decoded) : decoded);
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
