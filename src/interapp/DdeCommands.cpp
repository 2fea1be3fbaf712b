/*
 * Cuts a DDE command text into its table row and its argument, and a merge command's argument
 * further into a word-processor number and a document. The functions keep no state:
 * ParseDDECommand comes first, its argument goes into SplitWordProcessorArgument, and
 * IsValidMergeWordProcessor then judges the number.
 */
#include "interapp/DdeCommands.h"

namespace {

bool EndsName(const QString& text, qsizetype at)
{
    if (at >= text.size())
        return true;
    const QChar c = text.at(at);
    return c == u'(' || c == u']' || c.isSpace();
}

}  // namespace

DdeCommand ParseDDECommand(const QString& text, QString& argument)
{
    argument.clear();
    DdeCommand code = DdeCommand::Unknown;
    for (int row = 0; row < kDdeCommandCount; ++row) {
        const QLatin1StringView name(kDdeCommandNames[static_cast<std::size_t>(row)].data(),
                                     static_cast<qsizetype>(kDdeCommandNames[static_cast<std::size_t>(row)].size()));
        // "[AddContactQ(x)]" also starts with row 6, "[AddContact", but the Q after it fails
        // EndsName, so the loop goes on to row 7.
        if (text.startsWith(name, Qt::CaseInsensitive) && EndsName(text, name.size())) {
            code = static_cast<DdeCommand>(row);
            break;
        }
    }
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.lastIndexOf(u')');
    // Inner parentheses stay in: "[OpenDocument(a(1).doc)]" gives "a(1).doc". Without a closing
    // one the argument stays empty.
    if (open >= 0 && close > open)
        argument = text.mid(open + 1, close - open - 1);
    return code;
}

WordProcessorArgument SplitWordProcessorArgument(const QString& argument)
{
    WordProcessorArgument split;
    const qsizetype comma = argument.indexOf(u',');
    split.numberText = (comma < 0 ? argument : argument.left(comma)).trimmed();
    if (comma >= 0) {
        split.document = argument.mid(comma + 1).trimmed();
        // The size check keeps a lone quote, which both starts and ends the text, from being cut.
        if (split.document.size() >= 2 && split.document.startsWith(u'"') && split.document.endsWith(u'"'))
            split.document = split.document.mid(1, split.document.size() - 2);
    }
    bool ok = false;
    const int number = split.numberText.toInt(&ok, 10);
    // toInt takes a sign; a word-processor number is digits only.
    if (ok && !split.numberText.isEmpty() && split.numberText.at(0).isDigit())
        split.number = number;
    return split;
}

// Entry 1 is left out because it stands for no word processor.
bool IsValidMergeWordProcessor(int number) { return number == 0 || number == 2 || number == 3; }
