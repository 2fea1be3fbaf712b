#pragma once
// A reader of delimited text as RFC 4180 has it, over the whole file's bytes:
// a field that begins with the quote character runs to the quote that closes
// it and may hold the delimiter, line breaks and doubled quotes (one quote
// each); records end at CR LF, LF or a lone CR; a UTF-8 byte-order mark at the
// start is passed over; the last record needs no line end. Lenient where
// writers differ: a quote inside an unquoted field is an ordinary character,
// and text after a closing quote belongs to the field.
//
// Nothing limits the length of a line or a field. A quote that is never closed
// is an error naming the line where its field began; the caller gets no record
// from that point on.
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

class DelimitedReader {
public:
    enum class Encoding { Utf8, Latin1, Windows1252 };
    struct Options {
        char delimiter = ',';
        char quote = '"';  // 0: no quoting, every quote is text
        Encoding encoding = Encoding::Utf8;
    };
    enum class Status { Record, End, UnterminatedQuote };

    // The bytes must outlive the reader.
    DelimitedReader(QByteArrayView data, const Options& options);

    // The next record's fields (at least one; an empty line gives one empty
    // field). End after the last record; UnterminatedQuote stays the answer.
    Status Next(std::vector<QString>& fields);

    // Whether the next line begins with the character (false at the end).
    bool NextLineStartsWith(char c) const { return m_pos < m_data.size() && m_data[m_pos] == c; }
    // The next line as it stands, without its line end and without any
    // parsing; false at the end.
    bool NextLine(QString& line);

    // Bytes consumed so far, for progress.
    std::int64_t Offset() const { return m_pos; }
    std::int64_t Size() const { return m_data.size(); }
    // The line (from 1) on which the record last read began, or on which the
    // unclosed quote's field began.
    int Line() const { return m_recordLine; }

private:
    QString Decode(const char* bytes, qsizetype size) const;
    // A quoted field from m_pos (on its opening quote); false when unclosed.
    bool ReadQuoted(QString& field);

    QByteArrayView m_data;
    Options m_options;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_recordLine = 0;
    bool m_failed = false;
    QByteArray m_scratch;
};
