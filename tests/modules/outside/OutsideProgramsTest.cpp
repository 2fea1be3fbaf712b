/*
 * Checks how a command template becomes an argument list, and how word processor and fax manager
 * entries turn profile settings into command lines. The tests for the entries each start with a
 * FakeProfile, write settings into it as strings and read them back through the getters, so the
 * order of writes and reads matters. Command lines are compared as whole lists, which shows that a
 * value with blanks arrives as one argument.
 */
#include "modules/outside/CommandTemplate.h"
#include "modules/outside/OutsidePrograms.h"

#include "support/FakeProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandTemplate, PlaceholdersStayInsideTheirArgument)
{
    // The blanks, quotes, comma and semicolon would split or alter arguments if values were filled
    // in before the template is split. The PIN is empty to exercise dropped and kept empty
    // arguments.
    const TemplateValues values = {{TemplateKey::kFile, QStringLiteral("/tmp/a letter.pdf")},
                                   {TemplateKey::kNumber, QStringLiteral("555,1234")},
                                   {TemplateKey::kName, QStringLiteral("O\"Brien; rm -rf ~")},
                                   {TemplateKey::kPin, QString()},
                                   {TemplateKey::kMessage, QStringLiteral("Café at 5, \"now\"")}};
    struct Case {
        const char* text;
        QStringList argv;
    };
    // Placeholder names match in any case, an unknown one stays as typed, and %% gives one percent
    // sign. Three quotes in a row yield one literal quote.
    const Case cases[] = {
        {"sendfax -n -d %number %file", {"sendfax", "-n", "-d", "555,1234", "/tmp/a letter.pdf"}},
        {"send %name@%number", {"send", "O\"Brien; rm -rf ~@555,1234"}},
        {"page %pin %message", {"page", "Café at 5, \"now\""}},          // an empty placeholder alone goes
        {"page --pin=%pin", {"page", "--pin="}},                         // inside text it stays, empty
        {"\"my pager\" \"%message\"", {"my pager", "Café at 5, \"now\""}},
        {"x 100%% %unknown %FILE", {"x", "100%", "%unknown", "/tmp/a letter.pdf"}},
        {"x \"\"\"quoted\"\"\"", {"x", "\"quoted\""}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandCommandTemplate(QString::fromUtf8(c.text), values), c.argv) << c.text;
}

TEST(OutsidePrograms, WordProcessorEntriesAndCommandLines)
{
    FakeProfile profile;
    EXPECT_TRUE(IsWordProcessorOffered(0));
    EXPECT_FALSE(IsWordProcessorOffered(1));
    EXPECT_FALSE(IsWordProcessorOffered(2));
    EXPECT_FALSE(IsWordProcessorOffered(3));   // no template yet
    WPInfo writer = GetWPInfo(0);
    EXPECT_FALSE(writer.bInstalled);
    // With no directory stored the program is its bare name, and the command line is built even
    // though bInstalled is false.
    EXPECT_EQ(GetWPCommandLine(writer, QStringLiteral("/d/x y.rtf")),
              (QStringList{"soffice", "--writer", "/d/x y.rtf"}));
    EXPECT_EQ(GetWPCommandLine(writer), (QStringList{"soffice", "--writer"}));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "sofficeEnabled", "1"));
    // This key holds a directory, to which the program name is appended: /opt/lo/program becomes
    // /opt/lo/program/soffice.
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "soffice", "/opt/lo/program"));
    // A WPInfo is a snapshot, so it has to be fetched again to see the new settings.
    writer = GetWPInfo(0);
    EXPECT_TRUE(writer.bInstalled);
    EXPECT_EQ(GetWPPrintCommandLine(writer, QStringLiteral("/d/l.rtf"), QStringLiteral("office")),
              (QStringList{"/opt/lo/program/soffice", "--headless", "--pt", "office", "/d/l.rtf"}));
    writer.bInstalled = false;
    SetWPInfo(writer, 0);
    EXPECT_FALSE(GetWPInfo(0).bInstalled);

    SetCustomWPCommand(QStringLiteral("abiword %file"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "CustomWPEnabled", "1"));
    const WPInfo custom = GetWPInfo(3);
    EXPECT_TRUE(custom.bInstalled);
    EXPECT_EQ(custom.program, "abiword");
    // A custom entry has no command line for printing, even when it is installed.
    EXPECT_TRUE(GetWPPrintCommandLine(custom, "a", "b").isEmpty());
}

TEST(OutsidePrograms, AddHocWordProcessorNotOfferedReadsAsBuiltIn)
{
    FakeProfile profile;
    EXPECT_EQ(GetAddHocWP(), kBuiltInWordProcessor);
    // Entries 1 and 2 are not offered, and 3 has no template in this fresh profile.
    for (const char* stored : {"1", "2", "3", "7"}) {
        ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "AddHocWP", stored));
        EXPECT_EQ(GetAddHocWP(), kBuiltInWordProcessor) << stored;
    }
    // Entry 0 is accepted although nothing marks it as installed: being offered is enough.
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "AddHocWP", "0"));
    EXPECT_EQ(GetAddHocWP(), 0);
}

TEST(OutsidePrograms, FaxManagerOnlyWhenItsEntryIsUsable)
{
    FakeProfile profile;
    EXPECT_EQ(GetFaxManager(), kNoFaxManager);
    EXPECT_FALSE(HasFaxManager());
    EXPECT_EQ(GetFaxManagerCount(), 3);
    // An incomplete custom manager reads as none.
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "FaxManager", "3"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "CustomFaxManager", "Name", "  Mine \t"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "CustomFaxManager", "ExeName", "/usr/local/bin/my fax"));
    EXPECT_EQ(GetFaxManager(), kNoFaxManager);
    EXPECT_TRUE(GetFaxCommandLine("f", "1", "n", "c").isEmpty());
    // The arguments complete the entry, so the choice of 3 stored earlier takes effect without
    // being written again. The count rises from 3 to 4, making 3 the custom manager's index.
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "CustomFaxManager", "Arguments", "--to %number --who %name %file"));
    EXPECT_EQ(GetFaxManagerCount(), 4);
    EXPECT_EQ(GetFaxManager(), 3);
    EXPECT_EQ(GetFaxManagerInfo(3).name, "Mine");
    // The template doesn't mention the company, so ACME appears nowhere in the result.
    EXPECT_EQ(GetFaxCommandLine("/d/f.pdf", "+1 555", "Ann Lee", "ACME"),
              (QStringList{"/usr/local/bin/my fax", "--to", "+1 555", "--who", "Ann Lee", "/d/f.pdf"}));
    // Entries without a program of this system are never configured.
    for (const char* stored : {"1", "2", "9", "-1"}) {
        ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "FaxManager", stored));
        EXPECT_FALSE(HasFaxManager()) << stored;
    }
    // Replaces the unusable choice the loop left in the profile.
    SetFaxManager(0);
    SetFaxManagerDir(QStringLiteral("/opt/hylafax/bin"));
    EXPECT_EQ(GetFaxManagerExePath(), "/opt/hylafax/bin/sendfax");
    EXPECT_EQ(GetFaxCommandLine("/d/f.pdf", "5551234", "", ""),
              (QStringList{"/opt/hylafax/bin/sendfax", "-n", "-d", "5551234", "/d/f.pdf"}));
}

}  // namespace
