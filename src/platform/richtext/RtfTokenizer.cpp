/*
 * Cuts RTF bytes into tokens, one for each call of Next(), which returns End once the input is
 * used up. Next() handles braces and plain text itself and hands over to ReadControl() at a
 * backslash; both move the same read position, so each call starts where the last one stopped.
 * Nesting is not tracked here: braces come out as bare tokens. Input that breaks off inside a
 * control or binary data sets a truncation flag, which tells this apart from an ordinary end.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <limits>

namespace {

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hexadecimal digit, which ReadControl() takes as the end of
// the byte.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A control word is at most 32 letters; longer runs of letters still make
// one word, so that the text after it is not misread.
constexpr qsizetype kMaxParamDigits = 10;

RtfTokenizer::Token Make(RtfTokenizer::Type type)
{
    RtfTokenizer::Token token;
    token.type = type;
    return token;
}

} // namespace

RtfTokenizer::Token RtfTokenizer::Next()
{
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        const char c = m_input[m_pos];
        if (c == '{') {
            ++m_pos;
            return Make(Type::GroupOpen);
        }
        if (c == '}') {
            ++m_pos;
            return Make(Type::GroupClose);
        }
        if (c == '\\')
            return ReadControl();
        // Raw line ends and NULs are no content in RTF, so they split a run: "ab", a line feed and
        // "cd" give two Text tokens.
        if (c == '\r' || c == '\n' || c == '\0') {
            ++m_pos;
            continue;
        }
        const qsizetype start = m_pos;
        while (m_pos < size) {
            const char t = m_input[m_pos];
            if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n' || t == '\0')
                break;
            ++m_pos;
        }
        Token token = Make(Type::Text);
        token.data = m_input.sliced(start, m_pos - start);
        return token;
    }
    return Make(Type::End);
}

RtfTokenizer::Token RtfTokenizer::ReadControl()
{
    const qsizetype size = m_input.size();
    ++m_pos;   // the backslash
    if (m_pos >= size) {
        m_truncated = true;
        return Make(Type::End);
    }
    const char c = m_input[m_pos];
    if (!IsLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            // \'hh: two hexadecimal digits; a bad digit ends the byte early.
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < size) {
                const int h = HexValue(m_input[m_pos]);
                if (h < 0)
                    break;
                value = value * 16 + h;
                ++m_pos;
                ++digits;
            }
            if (digits < 2 && m_pos >= size) {
                m_truncated = true;   // a byte cut off is no byte
                return Make(Type::End);
            }
            // The character that was no digit stays unread and starts the next token.
            if (digits == 0)
                {
                Token symbol = Make(Type::ControlSymbol);
                symbol.word = "'";
                return symbol;
            }
            Token token = Make(Type::HexByte);
            token.byte = static_cast<unsigned char>(value);
            return token;
        }
        // A backslash before a line end is a paragraph mark.
        Token token = Make(Type::ControlSymbol);
        token.word = m_input.sliced(m_pos - 1, 1);
        // For a backslash before CR LF only the CR is consumed here; Next() skips the LF, so the
        // pair makes one paragraph.
        if (c == '\r' || c == '\n') {
            token.type = Type::ControlWord;
            token.word = "par";
        }
        return token;
    }
    const qsizetype start = m_pos;
    while (m_pos < size && IsLetter(m_input[m_pos]))
        ++m_pos;
    Token token = Make(Type::ControlWord);
    token.word = m_input.sliced(start, m_pos - start);
    if (m_pos < size && (m_input[m_pos] == '-' || IsDigit(m_input[m_pos]))) {
        bool negative = false;
        if (m_input[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        long long value = 0;
        qsizetype digits = 0;
        while (m_pos < size && IsDigit(m_input[m_pos])) {
            // Ten digits reach at most 9999999999, which a long long holds. Further digits are
            // consumed but not added, so they don't turn up as text.
            if (digits < kMaxParamDigits)
                value = value * 10 + (m_input[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        if (negative)
            value = -value;
        // Clamped before the cast, so 9999999999 becomes 2147483647.
        constexpr long long lo = std::numeric_limits<int>::min();
        constexpr long long hi = std::numeric_limits<int>::max();
        token.param = static_cast<int>(value < lo ? lo : value > hi ? hi : value);
        token.hasParam = digits > 0;
    }
    // Only one space is dropped; a second one is text, or the first byte of \bin data.
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos;   // the delimiter belongs to the word
    // The data is taken by count, since its bytes may be braces or backslashes. With \bin10 and 4
    // bytes left, the token carries those 4 and the input counts as truncated.
    if (token.word == "bin" && token.hasParam && token.param > 0) {
        const qsizetype want = token.param;
        const qsizetype have = std::min<qsizetype>(want, size - m_pos);
        if (have < want)
            m_truncated = true;
        Token binary = Make(Type::Binary);
        binary.data = m_input.sliced(m_pos, have);
        m_pos += have;
        return binary;
    }
    return token;
}
