#pragma once
// The program's delimited text: RFC 4180 quoting and the file's encoding.
// A cell is enclosed when an enclosing character is given, or when it holds
// the delimiter, the enclosing character or a line break; enclosing
// characters inside are doubled, so every text reads back as it was written.
// Every write is checked, so a full disk is never reported as done.
#include <QByteArray>
#include <QChar>
#include <QString>

class QIODevice;

enum class TextEncoding { kUtf8, kWindows1252 };

class DelimitedText {
public:
    static constexpr char kLineEnd[] = "\r\n";

    DelimitedText(QIODevice& device, TextEncoding encoding);

    // A cell's text as written: quoted when needed (enclose 0: quoted with
    // '"' only when the text needs it; delimiter 0: none).
    static QString Quote(const QString& text, QChar delimiter, QChar enclose);
    // The text in the encoding; characters the code page lacks become '?'.
    static QByteArray Encode(const QString& text, TextEncoding encoding);

    // Writes the text; false once any write failed.
    bool Write(const QString& text);
    bool WriteLineEnd() { return Write(QString::fromLatin1(kLineEnd)); }
    bool IsGood() const { return m_good; }

private:
    QIODevice& m_device;
    TextEncoding m_encoding;
    bool m_good = true;
};
