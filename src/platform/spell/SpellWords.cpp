/*
 * Finds words by scanning forward from a given index, keeping no state between calls. To walk a
 * text, a caller passes the previous span's position plus its length.
 */
#include "platform/spell/SpellWords.h"

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
bool IsApostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }

} // namespace

std::optional<SpellWordSpan> NextSpellWord(const QString& text, qsizetype position)
{
    // A negative position starts at 0. One inside a word yields only its tail: "hello" from 2
    // gives {2, 3}.
    qsizetype i = qMax<qsizetype>(position, 0);
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && !IsWordChar(text[i]))
            ++i;
        if (i >= n)
            break;
        qsizetype start = i;
        bool digit = false;
        // An apostrophe needs a word character on both sides: "don't" is one span of 5, while
        // "dogs'" ends after 4.
        while (i < n) {
            if (IsWordChar(text[i])) {
                digit = digit || text[i].isDigit();
                ++i;
            } else if (IsApostrophe(text[i]) && i + 1 < n && IsWordChar(text[i + 1]) && i > start) {
                ++i;
            } else {
                break;
            }
        }
        // A run with a digit is skipped whole and the outer loop resumes after it: "abc1 def"
        // gives {5, 3}.
        if (!digit)
            return SpellWordSpan {start, i - start};
    }
    return std::nullopt;
}
