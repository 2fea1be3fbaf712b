#pragma once
// The words of a text, one after another: a word is a run of letters (with
// their combining marks), with apostrophes inside it; runs that hold a digit
// are not words to check (numbers, codes).
#include <QString>

#include <optional>

struct SpellWordSpan {
    qsizetype position = 0;
    qsizetype length = 0;
};

// The next word at or after position; nullopt at the end of the text.
std::optional<SpellWordSpan> NextSpellWord(const QString& text, qsizetype position);
