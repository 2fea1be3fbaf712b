/*
 * Turns an Exec line into arguments in two passes. SplitExec first cuts the line into words and
 * resolves the quotes, marking words that had a quoted part. DesktopExecArguments then expands the
 * % codes in the unmarked words. Expansion comes after splitting, so blanks in the file, the name
 * or the entry path never split an argument.
 */
#include "platform/shell/DesktopExec.h"

namespace {

// A quote anywhere marks the whole word: a"%f" becomes the text a%f with bQuoted set, so its code
// stays literal.
struct Word {
    QString text;
    bool bQuoted = false;
};

// The words of the line, quotes resolved; none when a quote is left open.
std::optional<QList<Word>> SplitExec(const QString& exec)
{
    QList<Word> words;
    Word word;
    bool bInWord = false;
    bool bInQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (bInQuotes) {
            if (c == QLatin1Char('"')) {
                bInQuotes = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                word.text += exec.at(++i);
            } else {
                word.text += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (bInWord)
                words.append(word);
            word = Word();
            bInWord = false;
            continue;
        }
        // Set before the quote test, so that "" still counts as a word and gives an empty
        // argument.
        bInWord = true;
        if (c == QLatin1Char('"')) {
            bInQuotes = true;
            word.bQuoted = true;
        } else {
            word.text += c;
        }
    }
    if (bInQuotes)
        return std::nullopt;
    if (bInWord)
        words.append(word);
    return words;
}

bool IsFileCode(QChar code)
{
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u') || code == QLatin1Char('U');
}

}  // namespace

std::optional<QStringList> DesktopExecArguments(const QString& exec, const QString& file, const QString& name,
                                                const QString& entryPath)
{
    const std::optional<QList<Word>> words = SplitExec(exec);
    if (!words || words->isEmpty())
        return std::nullopt;
    QStringList argv;
    bool bFilePlaced = false;
    for (const Word& word : *words) {
        // Field codes stand unquoted; in quotes the text is taken as it is.
        if (word.bQuoted) {
            argv.append(word.text);
            continue;
        }
        // A word that is one field code stands for zero or more arguments.
        if (word.text.size() == 2 && word.text.at(0) == QLatin1Char('%')) {
            const QChar code = word.text.at(1);
            if (IsFileCode(code)) {
                if (!bFilePlaced && !file.isEmpty())
                    argv.append(file);
                // Set even when the file is empty or already placed. With /a as the file, "view %f
                // %u" gives view and /a: the second code adds nothing.
                bFilePlaced = true;
                continue;
            }
            if (code == QLatin1Char('i'))
                continue;   // no icon to hand over
            if (code == QLatin1Char('c')) {
                argv.append(name);
                continue;
            }
            if (code == QLatin1Char('k')) {
                argv.append(entryPath);
                continue;
            }
        }
        // With the file "/a b", --open=%f gives the single argument "--open=/a b". A word such as
        // %d also lands here, leaves no text and is dropped; a lone % at the end of a word is
        // kept.
        QString text;
        for (qsizetype i = 0; i < word.text.size(); ++i) {
            const QChar c = word.text.at(i);
            if (c != QLatin1Char('%') || i + 1 == word.text.size()) {
                text += c;
                continue;
            }
            const QChar code = word.text.at(++i);
            if (code == QLatin1Char('%'))
                text += QLatin1Char('%');
            else if (code == QLatin1Char('c'))
                text += name;
            else if (code == QLatin1Char('k'))
                text += entryPath;
            else if (IsFileCode(code)) {
                // Inside a word the file is still one argument with the word's text.
                if (!bFilePlaced && !file.isEmpty())
                    text += file;
                bFilePlaced = true;
            }
            // Any other code (deprecated ones) is dropped.
        }
        if (!text.isEmpty())
            argv.append(text);
    }
    // Tested before the file is appended: otherwise a line of dropped codes alone, such as %i,
    // would make the file itself the program to start.
    if (argv.isEmpty())
        return std::nullopt;
    if (!bFilePlaced && !file.isEmpty())
        argv.append(file);
    return argv;
}
