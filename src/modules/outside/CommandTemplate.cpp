/*
 * Expands a command template into an argument list. The template is split first and ExpandArgument
 * then scans each argument once from left to right, so inserted values are neither split nor
 * searched for further placeholders.
 */
#include "modules/outside/CommandTemplate.h"

#include <QProcess>

namespace {

// Only ASCII letters belong to a key, so "%file2" is the placeholder "file" followed by the
// character 2.
bool IsKeyChar(QChar c) { return c.isLetter() && c.unicode() < 128; }

// The argument with its placeholders replaced; bDrop when it was one
// placeholder alone with an empty value.
QString ExpandArgument(const QString& arg, const TemplateValues& values, bool& bDrop)
{
    QString out;
    bool bOnlyEmptyPlaceholder = false;
    bool bOther = false;
    for (qsizetype i = 0; i < arg.size();) {
        if (arg[i] != QLatin1Char('%')) {
            out += arg[i++];
            bOther = true;
            continue;
        }
        // Tested before any key is read, so "%%file" comes out as the text "%file".
        if (i + 1 < arg.size() && arg[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            bOther = true;
            continue;
        }
        qsizetype end = i + 1;
        while (end < arg.size() && IsKeyChar(arg[end]))
            ++end;
        // The key takes all the letters it can: "%filename" asks for "filename", not "file". It is
        // lowered first, so the keys in values must be lower case.
        const QString key = arg.mid(i + 1, end - i - 1).toLower();
        if (const auto it = values.constFind(key); !key.isEmpty() && it != values.constEnd()) {
            out += *it;
            if (it->isEmpty())
                bOnlyEmptyPlaceholder = true;
            else
                bOther = true;
        } else {
            // A single "%" has an empty key and end is i + 1, so it is copied and the scan still
            // moves on.
            out += arg.mid(i, end - i);
            bOther = true;
        }
        i = end;
    }
    // "%file%name" with both values empty is dropped, but "-f%file" stays as "-f". An argument
    // that was empty from the start sets neither flag and is kept.
    bDrop = bOnlyEmptyPlaceholder && !bOther;
    return out;
}

}  // namespace

QStringList ExpandCommandTemplate(const QString& commandTemplate, const TemplateValues& values)
{
    QStringList argv;
    for (const QString& arg : QProcess::splitCommand(commandTemplate)) {
        bool bDrop = false;
        QString expanded = ExpandArgument(arg, values, bDrop);
        if (!bDrop)
            argv.push_back(std::move(expanded));
    }
    return argv;
}
