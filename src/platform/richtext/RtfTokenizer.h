#pragma once
// Splits RTF into its tokens: group braces, control words with their
// optional numeric parameter, control symbols, hexadecimal bytes (\'hh),
// runs of text and the raw bytes of \bin. Line ends in the text are not
// text. The tokenizer never fails: input that ends inside a token ends the
// token and sets Truncated, and numbers are held within 32 bits.
#include <QByteArray>
#include <QByteArrayView>

class RtfTokenizer {
public:
    enum class Type { GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text, Binary, End };

    struct Token {
        Type type = Type::End;
        QByteArrayView word;     // control word's letters, or the symbol character
        int param = 0;
        bool hasParam = false;
        QByteArrayView data;     // Text and Binary: the bytes; HexByte: unused
        unsigned char byte = 0;  // HexByte
    };

    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    Token Next();
    bool Truncated() const { return m_truncated; }
    qsizetype Position() const { return m_pos; }

private:
    Token ReadControl();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
    bool m_truncated = false;
};
