/*
 * Checks an INI document held purely in memory: a test builds an IniDocument from bytes, reads or
 * edits it by section and key, and compares ToText() with the exact bytes wanted. Names are
 * matched without regard to case, while the spelling, comments, blank lines and line ends already
 * in the text must survive an edit. Several tests parse the written text a second time, because a
 * write only counts if a fresh document finds the same value again.
 */
#include "platform/profile/IniDocument.h"

#include <gtest/gtest.h>

namespace {

// The exact layout matters: the tests below build their expected texts by replacing pieces of this
// one, such as the blank line between Formula and [Empty]. QByteArray::replace changes nothing
// when the piece is not found, so an edit here has to be carried over to those pieces.
const QByteArray kSample =
    "; settings of the program\n"
    "\n"
    "[Phone Book]\n"
    "Last Used & Saved: v1.2 = /home/ann/My Data/CONTACT.DB\n"
    "  Width.Col 3  =  120  \n"
    "; a comment inside\n"
    "Formula=a=b;c \"quoted\" \\n\n"
    "\n"
    "[Empty]\n"
    "[intl]\n"
    "sShortDate=M/d/yy\n";

TEST(IniDocument, FindsOddKeysWithoutRegardToCase)
{
    const IniDocument doc(kSample);
    struct Case { const char* section; const char* key; const char* value; };
    // A line is split at its first '=', so Formula keeps "a=b;c" with the second '=' and the
    // semicolon as plain text. Quotes stay in the value, and the backslash followed by n stays two
    // characters. Blanks around the key and the value are dropped, those inside the key are not.
    const Case cases[] = {
        {"Phone Book", "Last Used & Saved: v1.2", "/home/ann/My Data/CONTACT.DB"},
        {"PHONE BOOK", "last used & saved: V1.2", "/home/ann/My Data/CONTACT.DB"},
        {"phone book", "Width.Col 3", "120"},
        {"Phone Book", "Formula", "a=b;c \"quoted\" \\n"},
        {"INTL", "SSHORTDATE", "M/d/yy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.Read(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.value))
            << c.section << " / " << c.key;
    // A comment line is not a key without a value. Comment text, an absent section and a section
    // without keys all give nullopt, which callers can tell from a key stored with an empty value.
    EXPECT_EQ(doc.Read(QStringLiteral("Phone Book"), QStringLiteral("a comment inside")), std::nullopt);
    EXPECT_EQ(doc.Read(QStringLiteral("Missing"), QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(doc.Read(QStringLiteral("Empty"), QStringLiteral("x")), std::nullopt);
}

TEST(IniDocument, EnumeratesSectionsAndKeysInFileOrder)
{
    const IniDocument doc(kSample);
    EXPECT_EQ(doc.Sections(), (QStringList{"Phone Book", "Empty", "intl"}));
    // The lookup is in lower case, yet the names come back as the file spells them and without the
    // blanks around them.
    EXPECT_EQ(doc.Keys(QStringLiteral("phone book")),
              (QStringList{"Last Used & Saved: v1.2", "Width.Col 3", "Formula"}));
    EXPECT_TRUE(doc.Keys(QStringLiteral("Empty")).isEmpty());
}

TEST(IniDocument, AChangeTouchesOnlyItsOwnLine)
{
    IniDocument doc(kSample);
    ASSERT_TRUE(doc.Write(QStringLiteral("PHONE BOOK"), QStringLiteral("width.col 3"), QStringLiteral("90")));
    QByteArray expected = kSample;
    // The changed line is written anew: it keeps the file's spelling "Width.Col 3", not the
    // caller's "width.col 3", and loses the blanks around the key, the '=' and the value.
    expected.replace("  Width.Col 3  =  120  \n", "Width.Col 3=90\n");
    EXPECT_EQ(doc.ToText(), expected);
}

TEST(IniDocument, NewKeysGoBehindTheLastKeyOfTheirSection)
{
    IniDocument doc(kSample);
    ASSERT_TRUE(doc.Write(QStringLiteral("Phone Book"), QStringLiteral("New & Key"), QStringLiteral("1")));
    ASSERT_TRUE(doc.Write(QStringLiteral("Empty"), QStringLiteral("First"), QStringLiteral("2")));
    // A null QString is accepted and stored as an empty value, giving the line "Key=".
    ASSERT_TRUE(doc.Write(QStringLiteral("Added"), QStringLiteral("Key"), QString()));
    QByteArray expected = kSample;
    // The new key stands directly behind Formula and before the blank line, so the gap between the
    // sections stays where it was. In a section without keys it follows the section line.
    expected.replace("\\n\n\n[Empty]\n", "\\n\nNew & Key=1\n\n[Empty]\nFirst=2\n");
    expected += "\n[Added]\nKey=\n";
    EXPECT_EQ(doc.ToText(), expected);
    // Qt treats a null and an empty string as equal, so this shows that the key is present with
    // nothing in it, as opposed to nullopt.
    EXPECT_EQ(doc.Read(QStringLiteral("added"), QStringLiteral("key")), QString());
}

TEST(IniDocument, RemovesKeysAndSections)
{
    IniDocument doc(kSample);
    EXPECT_TRUE(doc.RemoveKey(QStringLiteral("phone book"), QStringLiteral("FORMULA")));
    // The result tells whether something was removed, so the second call gives false. IniFile, in
    // contrast, counts removing an absent key as success.
    EXPECT_FALSE(doc.RemoveKey(QStringLiteral("phone book"), QStringLiteral("FORMULA")));
    EXPECT_TRUE(doc.RemoveSection(QStringLiteral("EMPTY")));
    EXPECT_FALSE(doc.RemoveSection(QStringLiteral("EMPTY")));
    QByteArray expected = kSample;
    expected.replace("Formula=a=b;c \"quoted\" \\n\n", "");
    // Only the header line goes, since [intl] follows at once; the blank line above it belongs to
    // the section before and stays.
    expected.replace("[Empty]\n", "");
    EXPECT_EQ(doc.ToText(), expected);
}

TEST(IniDocument, RefusesWhatTheFormatCannotHold)
{
    IniDocument doc;
    // Each entry would read back as something else: a '=' in the key moves the split, a line feed
    // starts a new line, ']' ends the section name early, a leading '[' or ';' makes a section or
    // comment line, and a leading blank is trimmed away.
    const struct { const char* section; const char* key; const char* value; } refused[] = {
        {"", "k", "v"}, {"s", "", "v"}, {"s", "a=b", "v"}, {"s", "k", "two\nlines"},
        {"s]", "k", "v"}, {"s", "[k", "v"}, {"s", ";k", "v"}, {"s", " k", "v"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(doc.Write(QString::fromUtf8(r.section), QString::fromUtf8(r.key), QString::fromUtf8(r.value)))
            << r.section << "/" << r.key;
    // Several refused entries have the good section name "s"; a refusal must not leave its header
    // behind.
    EXPECT_TRUE(doc.IsEmpty());
}

TEST(IniDocument, KeepsLineEndsAndBytesItDoesNotUnderstand)
{
    // The last line has no '=' and is not valid UTF-8, so decoding and encoding the whole text
    // would damage it. The new key goes behind x=1, before that line, with the CR LF of the file.
    const QByteArray text = "[A]\r\nx=1\r\n\xE9t\xE9 sans UTF-8\r\n";
    IniDocument doc(text);
    ASSERT_TRUE(doc.Write(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("Müller")));
    EXPECT_EQ(doc.ToText(), QByteArray("[A]\r\nx=1\r\ny=M\xC3\xBCller\r\n\xE9t\xE9 sans UTF-8\r\n"));
}

TEST(IniDocument, EveryUntouchedLineKeepsItsBytesAndItsLineEnd)
{
    // Each text is read, a key of [Z] is changed or added, and the text written
    // back; every other line must come back byte for byte, its line end included.
    struct Case { const char* name; QByteArray text; QByteArray changed; };
    // A changed line keeps its own line end, even where the rest of the file uses another. The
    // blanks behind "old" go with the old value, while those behind x=1 stay. A last line without
    // an end stays so when changed, but gets one before anything is added behind it.
    const Case cases[] = {
        {"CR CR LF", "[A]\r\r\nx=1\r\r\n[Z]\r\nk=old\r\n", "[A]\r\r\nx=1\r\r\n[Z]\r\nk=new\r\n"},
        {"blanks before CR", "[A]\r\nx=1 \t\r\r\n[Z]\r\nk=old  \r\n", "[A]\r\nx=1 \t\r\r\n[Z]\r\nk=new\r\n"},
        {"LF lines in a CR LF file", "[A]\r\nx=1\ny=2\n[Z]\r\nk=old\n", "[A]\r\nx=1\ny=2\n[Z]\r\nk=new\n"},
        {"CR LF lines in an LF file", "[A]\nx=1\r\n[Z]\nk=old\r\n", "[A]\nx=1\r\n[Z]\nk=new\r\n"},
        {"no end on the last line", "[A]\nx=1\n[Z]\nk=old", "[A]\nx=1\n[Z]\nk=new"},
        {"new key behind a last line without end", "[Z]\r\nj=1", "[Z]\r\nj=1\r\nk=new\r\n"},
        {"new section behind a last line without end", "[A]\nx=1", "[A]\nx=1\n\n[Z]\nk=new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc(c.text);
        EXPECT_EQ(doc.ToText(), c.text);
        // The last but one case has no section [A], so value_or lets it pass. In the others the
        // value must be exactly 1, without the extra CR or blanks behind it.
        EXPECT_EQ(doc.Read(QStringLiteral("A"), QStringLiteral("x")).value_or(QStringLiteral("1")), QStringLiteral("1"));
        ASSERT_TRUE(doc.Write(QStringLiteral("Z"), QStringLiteral("k"), QStringLiteral("new")));
        EXPECT_EQ(doc.ToText(), c.changed);
        // Rewriting again changes nothing more.
        IniDocument again(doc.ToText());
        ASSERT_TRUE(again.Write(QStringLiteral("Z"), QStringLiteral("k"), QStringLiteral("new")));
        EXPECT_EQ(again.ToText(), c.changed);
    }
}

TEST(IniDocument, ALastLineEndingInCarriageReturnsGetsALineFeedBeforeANewLine)
{
    struct Case { const char* name; QByteArray text; QByteArray changed; };
    // A CR alone does not end a line, so only the missing LF is added: "k=1\r" becomes "k=1\r\n".
    // The new line takes its end from the finished lines, CR LF in the second case, and gets a
    // plain LF where there is none, as behind "[A]\r".
    const Case cases[] = {
        {"lone CR", "[A]\nk=1\r", "[A]\nk=1\r\nn=2\n"},
        {"two CRs", "[A]\r\nk=1\r\r", "[A]\r\nk=1\r\r\nn=2\r\n"},
        {"section line ending in CR", "[A]\r", "[A]\r\nn=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc(c.text);
        ASSERT_TRUE(doc.Write(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("2")));
        EXPECT_EQ(doc.ToText(), c.changed);
        const IniDocument back(doc.ToText());
        EXPECT_EQ(back.Read(QStringLiteral("A"), QStringLiteral("n")), QStringLiteral("2"));
        // The case with only a section line has no k to look for.
        if (back.Keys(QStringLiteral("A")).contains(QStringLiteral("k"))) {
            EXPECT_EQ(back.Read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
        }
    }
}

TEST(IniDocument, WhatWriteAcceptsReadsBackFromTheText)
{
    // Each name is either refused or found again in the text written.
    const QString names[] = {
        QStringLiteral("\uFEFF"), QStringLiteral("\uFFFD"), QStringLiteral("\f"),
        QStringLiteral("\uFEFF\uFFFD\f"), QStringLiteral("a\fb"), QStringLiteral("\uFEFFname"),
        QStringLiteral("x\vy"), QStringLiteral("\u0001"), QStringLiteral("a\u007Fb"), QString(QChar(0xD800)),
        QStringLiteral("\u00A0"), QStringLiteral("Müller"), QStringLiteral("\u4E2D\u6587"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toUtf8().toHex().toStdString());
        IniDocument asSection;
        // The name is tried as section, key and value, since each place in a line has its own
        // rules. A refusal passes; an accepted name must be read back unchanged by a new document.
        if (asSection.Write(name, QStringLiteral("k"), QStringLiteral("v"))) {
            EXPECT_EQ(IniDocument(asSection.ToText()).Read(name, QStringLiteral("k")), QStringLiteral("v"));
        }
        IniDocument asKey;
        if (asKey.Write(QStringLiteral("S"), name, QStringLiteral("v"))) {
            EXPECT_EQ(IniDocument(asKey.ToText()).Read(QStringLiteral("S"), name), QStringLiteral("v"));
        }
        IniDocument asValue;
        if (asValue.Write(QStringLiteral("S"), QStringLiteral("k"), name)) {
            EXPECT_EQ(IniDocument(asValue.ToText()).Read(QStringLiteral("S"), QStringLiteral("k")), name);
        }
    }
    IniDocument plain;
    // Without this check a Write that refused everything would pass the loop above.
    EXPECT_TRUE(plain.Write(QStringLiteral("Müller"), QStringLiteral("k"), QStringLiteral("v")));
}

TEST(IniDocument, AByteOrderMarkIsPassedOverAndKept)
{
    // If the mark counted as part of the first line, that line would not begin with '[' and its
    // keys would belong to no section.
    const QByteArray text = "\xEF\xBB\xBF[Intl]\r\nsShortDate=dd.MM.yy\r\n";
    IniDocument doc(text);
    EXPECT_EQ(doc.Sections(), QStringList{QStringLiteral("Intl")});
    EXPECT_EQ(doc.Read(QStringLiteral("intl"), QStringLiteral("sShortDate")), QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(doc.ToText(), text);
    ASSERT_TRUE(doc.Write(QStringLiteral("Intl"), QStringLiteral("sShortDate"), QStringLiteral("M/d/yy")));
    EXPECT_EQ(doc.ToText(), QByteArray("\xEF\xBB\xBF[Intl]\r\nsShortDate=M/d/yy\r\n"));
}

TEST(IniDocument, TheFirstOfTwoSectionsCounts)
{
    // [S] and [s] are the same section. The keys of the second are not merged in, so "only" is not
    // found, but a removal takes both; otherwise the second would come to light once the first is
    // gone.
    IniDocument doc(QByteArray("[S]\nk=first\n[s]\nk=second\nonly=here\n"));
    EXPECT_EQ(doc.Read(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("first"));
    EXPECT_EQ(doc.Read(QStringLiteral("S"), QStringLiteral("only")), std::nullopt);
    EXPECT_TRUE(doc.RemoveSection(QStringLiteral("S")));
    EXPECT_TRUE(doc.Sections().isEmpty());
}

} // namespace
