// How a command text is cut into its command and argument, and how the
// merge commands' argument is read.
#include "interapp/DdeCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(DdeCommands, NamesMatchWholeWithoutCaseAndTheArgumentIsBetweenTheOuterParentheses)
{
    struct Case {
        const char* text;
        DdeCommand code;
        const char* argument;
    };
    // The argument runs from the first opening to the last closing parenthesis, so
    // "[OpenDocument(a(b)c)]" gives "a(b)c". It is cut out even when the command is unknown, and
    // the opening bracket is part of a command: "AddContact(Ann)" is none.
    const Case cases[] = {
        {"[addcontact(Ann\tAdams)]", DdeCommand::AddContact, "Ann\tAdams"},
        {"[AddContactQ(Ann)]", DdeCommand::AddContactQ, "Ann"},
        {"[ADDEDITCONTACT]", DdeCommand::AddEditContact, ""},
        {"[FaxDocument]", DdeCommand::FaxDocument, ""},
        {"[FaxDocument()]", DdeCommand::FaxDocument, ""},
        {"[FaxDocument(", DdeCommand::FaxDocument, ""},
        {"[OpenDocument(a(b)c)]", DdeCommand::OpenDocument, "a(b)c"},
        {"[Dialer ]", DdeCommand::Dialer, ""},
        // A longer name that only begins with a command is no command.
        {"[AddContacts(Ann)]", DdeCommand::Unknown, "Ann"},
        {"[AddEditContactX]", DdeCommand::Unknown, ""},
        {"AddContact(Ann)", DdeCommand::Unknown, "Ann"},
        {"", DdeCommand::Unknown, ""},
    };
    for (const Case& c : cases) {
        // Preset so that a parser which leaves the argument alone, where it should be empty, is
        // caught.
        QString argument = QStringLiteral("stale");
        EXPECT_EQ(ParseDDECommand(QString::fromUtf8(c.text), argument), c.code) << c.text;
        EXPECT_EQ(argument, QString::fromUtf8(c.argument)) << c.text;
    }
}

// The command codes are the row numbers of the name table, so both must keep the same order; a
// name put into only one of them shifts the rows behind it and fails here.
TEST(DdeCommands, EveryNameIsFoundAsItsOwnRow)
{
    for (int row = 0; row < kDdeCommandCount; ++row) {
        QString argument;
        // Only "(x)]" is added, so the names in the table carry their opening bracket themselves.
        // They are read up to a NUL and must end in one.
        const QString name = QString::fromLatin1(kDdeCommandNames[std::size_t(row)].data()) + QStringLiteral("(x)]");
        EXPECT_EQ(int(ParseDDECommand(name, argument)), row) << name.toStdString();
    }
}

TEST(DdeCommands, TheWordProcessorIsBeforeTheFirstCommaAndTheDocumentKeepsItsCommas)
{
    struct Case {
        const char* argument;
        std::optional<int> number;
        const char* document;
    };
    // Only the first comma divides. What is before it must be a whole number from 0 up, blanks
    // around it allowed; "-1" and "3x" give no number, yet the document is still handed over.
    // Quotes around the document are taken off, commas inside it stay.
    const Case cases[] = {
        {"0,/home/ann/letter.rtf", 0, "/home/ann/letter.rtf"},
        {"2,/home/ann/offers, 2026/letter.rtf", 2, "/home/ann/offers, 2026/letter.rtf"},
        {" 3 , \"/tmp/a,b.rtf\"", 3, "/tmp/a,b.rtf"},
        {"junk,/tmp/a.rtf", std::nullopt, "/tmp/a.rtf"},
        {"-1,/tmp/a.rtf", std::nullopt, "/tmp/a.rtf"},
        {"3x,/tmp/a.rtf", std::nullopt, "/tmp/a.rtf"},
        {"1", 1, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const WordProcessorArgument split = SplitWordProcessorArgument(QString::fromUtf8(c.argument));
        EXPECT_EQ(split.number, c.number) << c.argument;
        EXPECT_EQ(split.document, QString::fromUtf8(c.document)) << c.argument;
    }
    // Reading a number and accepting it are separate steps: 1 is read without trouble above but
    // names no word processor a merge can use.
    EXPECT_TRUE(IsValidMergeWordProcessor(0));
    EXPECT_FALSE(IsValidMergeWordProcessor(1));
    EXPECT_TRUE(IsValidMergeWordProcessor(3));
    EXPECT_FALSE(IsValidMergeWordProcessor(4));
}

}  // namespace
