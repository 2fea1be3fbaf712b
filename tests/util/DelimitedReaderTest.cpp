// The delimited-text reader against the lines writers produce and the ones
// that break naive readers.
#include "util/DelimitedReader.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<QString>;
using Records = std::vector<Fields>;

// Collects records until Next reports anything else. The end of the input and an unterminated
// quote both stop it and look the same in the result, so tests of the error call the reader
// themselves.
Records ReadAll(const QByteArray& bytes, DelimitedReader::Options options = {})
{
    DelimitedReader reader(bytes, options);
    Records records;
    Fields fields;
    while (reader.Next(fields) == DelimitedReader::Status::Record)
        records.push_back(fields);
    return records;
}

// The fixtures under $TESSARY_TEST_DATA (the test main sets it).
QByteArray Fixture(const char* name)
{
    QFile file(qEnvironmentVariable("TESSARY_TEST_DATA") + QStringLiteral("/import/") + QLatin1String(name));
    // ASSERT_TRUE cannot be used in a function that returns a value. A fixture that does not open
    // is reported here, and the caller then goes on with empty bytes and fails its comparison too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(DelimitedReader, TrickyLines)
{
    // Longer than 32767 characters, the largest value of a signed 16-bit length, both as a quoted
    // and as an unquoted field.
    const QString longField(40000, QLatin1Char('x'));
    struct Case {
        const char* what;
        QByteArray input;
        Records expected;
    };
    // A line end closes a record and does not open another, so empty input gives none, while an
    // empty line gives a record with one empty field. Quotes count only at the start of a field:
    // in 5" disk the mark is text. What follows a closing quote is added to the field, so "ab"cd
    // becomes abcd.
    const Case cases[] = {
        {"quoted delimiter", "\"a,b\",c\n", {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        {"embedded CR LF", "\"one\r\ntwo\",3\r\nnext,4\r\n", {{"one\r\ntwo", "3"}, {"next", "4"}}},
        {"embedded LF", "\"one\ntwo\"\n", {{"one\ntwo"}}},
        {"empty fields at the ends", ",a,\n,,\n", {{"", "a", ""}, {"", "", ""}}},
        {"empty quoted field", "\"\",x\n", {{"", "x"}}},
        {"byte-order mark", "\xEF\xBB\xBFName,City\n", {{"Name", "City"}}},
        {"no final newline", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"LF and CR line ends", "a\nb\rc\r\n", {{"a"}, {"b"}, {"c"}}},
        {"empty line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"quote inside an unquoted field", "5\" disk,x\n", {{"5\" disk", "x"}}},
        {"text after a closing quote", "\"ab\"cd,e\n", {{"abcd", "e"}}},
        {"UTF-8", "M\xC3\xBCller,Z\xC3\xBCrich\n", {{QString::fromUtf8("Müller"), QString::fromUtf8("Zürich")}}},
        {"line over 32767", "\"" + longField.toLatin1() + "\"," + longField.toLatin1() + "\n",
         {{longField, longField}}},
        {"empty input", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.input), c.expected) << c.what;
}

TEST(DelimitedReader, UnterminatedQuoteNamesItsLineAndGivesNothingMore)
{
    const QByteArray bytes = "a,b\n\"c\nd\",e\nf,\"never closed\ng,h\n";
    DelimitedReader reader(bytes, {});
    Fields fields;
    ASSERT_EQ(reader.Next(fields), DelimitedReader::Status::Record);
    ASSERT_EQ(reader.Next(fields), DelimitedReader::Status::Record);
    EXPECT_EQ(fields, (Fields{"c\nd", "e"}));
    EXPECT_EQ(reader.Line(), 2);
    EXPECT_EQ(reader.Next(fields), DelimitedReader::Status::UnterminatedQuote);
    EXPECT_EQ(reader.Line(), 4);
    // The "f" read before the open quote is dropped as well, so a caller never sees half a record.
    EXPECT_TRUE(fields.empty());
    // The error is lasting: a further call reports it again instead of going on with the line
    // "g,h".
    EXPECT_EQ(reader.Next(fields), DelimitedReader::Status::UnterminatedQuote);
}

TEST(DelimitedReader, OptionsOfOtherWriters)
{
    DelimitedReader::Options semicolonLatin1;
    semicolonLatin1.delimiter = ';';
    semicolonLatin1.encoding = DelimitedReader::Encoding::Latin1;
    EXPECT_EQ(ReadAll("Ren\xE9;\"a;b\"\n", semicolonLatin1), (Records{{QString::fromUtf8("René"), "a;b"}}));

    DelimitedReader::Options noQuoting;
    // Zero switches quoting off, and the quotes stay in the field as ordinary characters.
    noQuoting.quote = 0;
    EXPECT_EQ(ReadAll("\"a\",b\n", noQuoting), (Records{{"\"a\"", "b"}}));

    DelimitedReader::Options latin1;
    latin1.encoding = DelimitedReader::Encoding::Latin1;
    // A byte-order mark is a UTF-8 thing: in a single-byte file it is text.
    EXPECT_EQ(ReadAll("\xEF\xBB\xBFx\n", latin1).at(0).at(0).size(), 4);
}

TEST(DelimitedReader, OffsetReachesTheSizeAtTheEnd)
{
    const QByteArray bytes = "a,b\nc,d\n";
    DelimitedReader reader(bytes, {});
    Fields fields;
    ASSERT_EQ(reader.Next(fields), DelimitedReader::Status::Record);
    // The four bytes of "a,b" and its line end: the offset stands behind the line end, where the
    // next record starts.
    EXPECT_EQ(reader.Offset(), 4);
    while (reader.Next(fields) == DelimitedReader::Status::Record) {}
    EXPECT_EQ(reader.Offset(), reader.Size());
}

// Files in the forms spreadsheets save: LibreOffice's UTF-8 with a BOM and
// CR LF, a semicolon list in a single-byte code page, a tab list without a
// final line end.
TEST(DelimitedReader, SpreadsheetFiles)
{
    // The quoted line break keeps its CR LF inside the field, although the same pair ends records
    // elsewhere in the file. Empty fields at the end of a record are kept, so each record has
    // four.
    EXPECT_EQ(ReadAll(Fixture("libreoffice-utf8.csv")),
              (Records{{"Name", "City", "Notes", "Count"},
                       {"Smith, Jane", "Boston", "Line one\r\nLine two", "3"},
                       {"O\"Brien", "", "", ""},
                       {QString::fromUtf8("Müller"), QString::fromUtf8("Zürich"), "Says \"hi\"", "12"}}));

    DelimitedReader::Options semicolon;
    semicolon.delimiter = ';';
    semicolon.encoding = DelimitedReader::Encoding::Latin1;
    EXPECT_EQ(ReadAll(Fixture("semicolon-latin1.csv"), semicolon),
              (Records{{"Name", "City", "Notes"}, {"Durand", "Lyon", "a;b"}, {QString::fromUtf8("René"), "Paris", ""}}));

    DelimitedReader::Options tabs;
    tabs.delimiter = '\t';
    // The quoted tab stays in its field, and the last record is complete although no line end
    // follows it.
    EXPECT_EQ(ReadAll(Fixture("tabs-no-final-newline.txt"), tabs),
              (Records{{"Name", "City"}, {"Tab\tInside", "Oslo"}, {"Plain", "Bergen"}}));
}

} // namespace
