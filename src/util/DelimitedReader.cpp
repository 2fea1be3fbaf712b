/*
 * Splits a byte buffer into records of decoded fields, or into plain lines, with one cursor that
 * moves forward. Next and NextLine share that cursor and the line counter, so a caller can switch
 * between them from one record to the next. Next leaves a field that opens with the quote
 * character to ReadQuoted, then takes the bytes up to the next delimiter or line break itself. The
 * scanning works on bytes; Decode turns only the pieces found into text. An unclosed quote sets a
 * flag that stops both readers.
 */
#include "util/DelimitedReader.h"

#include <cstring>

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80 to 0x9F; the five it leaves undefined stay as Latin-1 reads them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

DelimitedReader::DelimitedReader(QByteArrayView data, const Options& options)
    : m_data(data), m_options(options)
{
    if (m_options.encoding == Encoding::Utf8 && m_data.startsWith(QByteArrayView(kBom, 3)))
        m_pos = 3;
}

QString DelimitedReader::Decode(const char* bytes, qsizetype size) const
{
    if (m_options.encoding == Encoding::Latin1)
        return QString::fromLatin1(bytes, size);
    if (m_options.encoding == Encoding::Windows1252) {
        // Latin-1 maps each byte to the code unit of the same value, so the bytes that differ can
        // still be picked out by range afterwards: 0x80 takes entry 0, the euro sign.
        QString text = QString::fromLatin1(bytes, size);
        for (QChar& c : text)
            if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
                c = QChar(kCp1252High[c.unicode() - 0x80]);
        return text;
    }
    return QString::fromUtf8(bytes, size);
}

bool DelimitedReader::ReadQuoted(QString& field)
{
    const char* data = m_data.data();
    const qsizetype size = m_data.size();
    const char quote = m_options.quote;
    qsizetype p = m_pos + 1;
    m_scratch.clear();
    bool copied = false;  // a doubled quote forced a copy into m_scratch
    qsizetype start = p;
    for (;;) {
        // p is at most size here, so a quote that is the last byte gives a search of length 0 and
        // counts as unclosed.
        const void* hit = std::memchr(data + p, quote, static_cast<size_t>(size - p));
        const qsizetype q = hit ? static_cast<const char*>(hit) - data : size;
        // Line breaks inside the field still count as lines of the file.
        for (qsizetype i = p; i < q; ++i) {
            // CR LF counts once, at its LF.
            if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n')))
                ++m_line;
        }
        if (!hit)
            return false;
        if (q + 1 < size && data[q + 1] == quote) {
            // The first quote of the pair is copied with the text before it and the second is
            // skipped: a""b puts a" and then b into the scratch buffer.
            m_scratch.append(data + start, q + 1 - start);
            copied = true;
            p = start = q + 2;
            continue;
        }
        if (copied) {
            m_scratch.append(data + start, q - start);
            field = Decode(m_scratch.constData(), m_scratch.size());
        } else {
            field = Decode(data + start, q - start);
        }
        m_pos = q + 1;
        return true;
    }
}

DelimitedReader::Status DelimitedReader::Next(std::vector<QString>& fields)
{
    fields.clear();
    if (m_failed)
        return Status::UnterminatedQuote;
    const char* data = m_data.data();
    const qsizetype size = m_data.size();
    // Tested only between records: a final line end adds no empty record, while a final delimiter
    // still gives its empty last field.
    if (m_pos >= size)
        return Status::End;
    m_recordLine = m_line;
    const char delimiter = m_options.delimiter;
    const char quote = m_options.quote;
    for (;;) {
        QString field;
        if (quote && m_pos < size && data[m_pos] == quote) {
            // ReadQuoted advances m_line over breaks inside the field even when it fails, so the
            // starting line is kept for the error.
            const int fieldLine = m_line;
            if (!ReadQuoted(field)) {
                m_recordLine = fieldLine;
                m_failed = true;
                fields.clear();
                return Status::UnterminatedQuote;
            }
        }
        // The unquoted field, or what follows a closing quote up to the end of the field.
        qsizetype end = m_pos;
        while (end < size && data[end] != delimiter && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end > m_pos)
            field += Decode(data + m_pos, end - m_pos);
        fields.push_back(std::move(field));
        m_pos = end;
        if (m_pos >= size)
            return Status::Record;
        if (data[m_pos] == delimiter) {
            ++m_pos;
            continue;
        }
        // A line end: CR LF, LF or a lone CR.
        if (data[m_pos] == '\r' && m_pos + 1 < size && data[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
        return Status::Record;
    }
}

bool DelimitedReader::NextLine(QString& line)
{
    const char* data = m_data.data();
    const qsizetype size = m_data.size();
    if (m_failed || m_pos >= size)
        return false;
    qsizetype end = m_pos;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    line = Decode(data + m_pos, end - m_pos);
    m_pos = end;
    if (m_pos < size) {
        if (data[m_pos] == '\r' && m_pos + 1 < size && data[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }
    return true;
}
