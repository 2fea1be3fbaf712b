// The FILEMGT table: its structure test, the summary and link of a row, the
// user labels and the author rule, the lookup by file name (exact, as Linux
// spells names), the deletion of a row with its file only when that file was
// chosen, and the entry point other modules log documents through.
#include "DocumentsFixture.h"

#include "browser/links/LinkInfo.h"
#include "db/FieldDesc.h"
#include "framework/comms/DialSettings.h"
#include "modules/documents/DocumentLog.h"
#include "modules/documents/FileMgtDeleteDlg.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QTemporaryDir>

#include <vector>

namespace {

class FileMgtTableTest : public DocumentsFixture {
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        // Named now: a bare name is placed in the data directory of this test.
        m_table.SetName(GetFileMgtTableName(), FID_FILEMGT_UID, FID_FILEMGT_NOTES);
        ASSERT_TRUE(m_table.Open());
    }
    // The table is closed first, as the base's TearDown goes on to close the layout table and end
    // the directory's use.
    void TearDown() override
    {
        EXPECT_EQ(m_table.Close(), kDbOk);
        DocumentsFixture::TearDown();
    }
    FileMgtVol m_table;
};

struct SummaryCase {
    const char* description;
    const char* file;
    const char* summary;
};

TEST_F(FileMgtTableTest, TheSummaryJoinsDescriptionAndFileName)
{
    // The parentheses appear only when both parts are present; a single part stands alone.
    // "Report" with a file gives "Report (/home/ann/REPORT.DOC)", with the path's capitals kept.
    constexpr SummaryCase kCases[] = {
        {"", "/home/ann/report.odt", "/home/ann/report.odt"},
        {"Report", "", "Report"},
        {"Report", "/home/ann/REPORT.DOC", "Report (/home/ann/REPORT.DOC)"},
    };
    for (const SummaryCase& c : kCases) {
        FileMgtRec rec(m_table);
        rec.Clear();
        ASSERT_EQ(rec.SetString(FID_FILEMGT_DESCRIPTION, QString::fromUtf8(c.description)), kDbOk);
        ASSERT_EQ(rec.SetString(FID_FILEMGT_FILE_NAME, QString::fromUtf8(c.file)), kDbOk);
        EXPECT_EQ(rec.GetSummary(), QString::fromUtf8(c.summary));
        // Taken from a record that was never inserted, so the link's text and table come from the
        // fields in memory and from the volume.
        const LinkInfo link = rec.GetLinkInfo();
        EXPECT_EQ(link.viewType, 5);
        EXPECT_EQ(link.description, QString::fromUtf8(c.summary));
        EXPECT_EQ(link.tableFile, m_table.GetName());
    }
}

TEST_F(FileMgtTableTest, ATableOfAnotherShapeIsRefusedWithTheVersionMessage)
{
    struct Shape {
        int fields;
        const char* second;
    };
    // Each shape is wrong in one way: one field too few, one too many, or thirteen fields whose
    // second is called "Uid" and not "_Uid". The last shows that counting the fields is not
    // enough.
    constexpr Shape kShapes[] = {{12, "_Uid"}, {14, "_Uid"}, {13, "Uid"}};
    int n = 0;
    for (const Shape& shape : kShapes) {
        std::vector<QByteArray> names;
        std::vector<const char*> namePtrs;
        std::vector<const char*> codes;
        for (int f = 0; f < shape.fields; ++f) {
            names.push_back(f == 1 ? QByteArray(shape.second) : "Field " + QByteArray::number(f));
            codes.push_back(f == 1 ? "I" : "A20");
        }
        // The pointers borrow the text held by names, so they are collected once that list is
        // complete, and it has to outlive CreateTable.
        for (const QByteArray& name : names)
            namePtrs.push_back(name.constData());
        const QString tableName = QStringLiteral("ODD%1").arg(++n);
        // Made through the plain Volume, which creates any shape; the structure test runs when
        // FileMgtVol opens the table.
        Volume creator(tableName);
        ASSERT_EQ(creator.CreateTable(namePtrs.data(), codes.data(), static_cast<std::uint16_t>(shape.fields)), kDbOk);
        m_boxes.boxes.clear();
        FileMgtVol odd(tableName);
        EXPECT_FALSE(odd.Open()) << shape.fields << " " << shape.second;
        ASSERT_EQ(m_boxes.boxes.size(), 1);
        EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("is not a valid \"Document Manager\" file")))
            << m_boxes.LastText().toStdString();
    }
}

TEST_F(FileMgtTableTest, LabelsLiveUnderTheDefaultLabelWithoutAmpersandAndColon)
{
    EXPECT_EQ(FileMgtRec::GetUserLabel(1), QStringLiteral("The&me:"));
    ASSERT_TRUE(FileMgtRec::SetUserLabel(1, QStringLiteral("&Project:")));
    // The key comes from the default label "The&me:" without its marks and not from the new text,
    // so the entry is still found under "Theme" after the label has become "&Project:".
    EXPECT_EQ(GetIniString(QStringLiteral("Document Manager"), QStringLiteral("Theme")), QStringLiteral("&Project:"));
    EXPECT_EQ(FileMgtRec::GetUserLabel(1), QStringLiteral("&Project:"));
    // The table's captions follow the labels, without '&' and ':'.
    m_table.SetupFields(false);
    EXPECT_EQ(m_table.GetField(FID_FILEMGT_USER_TEXT)->GetLabel(), QStringLiteral("Project"));
    // The first label was left alone, so its default "Dat&e Created:" gives this caption.
    EXPECT_EQ(m_table.GetField(FID_FILEMGT_USER_DATE)->GetLabel(), QStringLiteral("Date Created"));
}

TEST_F(FileMgtTableTest, TheAuthorRuleComparesTheFourthLabelStrippedAndWithoutCase)
{
    struct AuthorCase {
        const char* label;
        bool bAuthor;
    };
    // '&' and ':' are dropped and case is ignored, but the whole word must match: "AUTHOR" passes,
    // while "Authors" and an empty label do not.
    constexpr AuthorCase kCases[] = {
        {"Auth&or:", true}, {"AUTHOR", true}, {"&author:", true}, {"Writer:", false}, {"", false}, {"Authors", false},
    };
    for (const AuthorCase& c : kCases) {
        ASSERT_TRUE(FileMgtRec::SetUserLabel(3, QString::fromUtf8(c.label)));
        EXPECT_EQ(IsAuthorLabel(), c.bAuthor) << c.label;
    }
}

TEST_F(FileMgtTableTest, TheLookupFindsTheFileExactlyAsTheFileSystemSpellsIt)
{
    // The first two differ only in case and the third begins with the second, so a lookup that
    // ignored case or accepted a prefix would return the wrong row.
    const QStringList stored = {
        QStringLiteral("/docs/A.rtf"),
        QStringLiteral("/docs/a.rtf"),
        QStringLiteral("/docs/a.rtf.bak"),
        QStringLiteral("/home/ann/My \"Quoted\" Résumé; v2.odt"),
    };
    // The description repeats the file name, which lets the test see which row was found and not
    // merely that one was.
    for (const QString& file : stored)
        AddDocument(m_table, QStringLiteral("Doc ") + file, file);
    const std::uint16_t order = m_table.GetCurrentIndex();
    // Establishes that no index on the file name exists yet, so the one counted below was made by
    // a lookup.
    EXPECT_FALSE(m_table.HasIndexFor(FID_FILEMGT_FILE_NAME));

    struct LookupCase {
        QString name;
        bool bNew;
    };
    const LookupCase cases[] = {
        {QStringLiteral("/docs/a.rtf"), false},
        {QStringLiteral("/docs/A.rtf"), false},
        {QStringLiteral("/docs/A.RTF"), true},      // no row spelt so: case counts
        {QStringLiteral("/docs/a"), true},          // a prefix names another file
        {QStringLiteral("/docs/a.rtf.bak"), false},
        {QStringLiteral("/home/ann/My \"Quoted\" Résumé; v2.odt"), false},
        {QString(), true},
    };
    std::vector<DbIndexDesc> indexes;
    for (const LookupCase& c : cases) {
        FileMgtRec rec(m_table);
        bool bNew = false;
        // True means the record is ready for use, whether it was found or newly prepared; bNew
        // tells the two apart. An empty name counts as a new document, even though the table may
        // hold rows without a file.
        ASSERT_TRUE(FindDocumentRecord(m_table, c.name, rec, bNew)) << c.name.toStdString();
        EXPECT_EQ(bNew, c.bNew) << c.name.toStdString();
        // Found or prepared, the record holds the name as given, never in capitals.
        EXPECT_EQ(rec.GetString(FID_FILEMGT_FILE_NAME), c.name);
        if (!c.bNew) {
            EXPECT_EQ(rec.GetString(FID_FILEMGT_DESCRIPTION), QStringLiteral("Doc ") + c.name);
        }
        // The index is made by the first lookup and reused by the others.
        ASSERT_EQ(m_table.GetIndexes(indexes), kDbOk);
        // Exactly one after every case: the first lookup must create the index and the later ones
        // must not add another.
        EXPECT_EQ(std::count_if(indexes.begin(), indexes.end(),
                                [](const DbIndexDesc& i) { return !i.fields.empty() && i.fields[0] == FID_FILEMGT_FILE_NAME; }),
                  1);
        // The caller's order stays.
        EXPECT_EQ(m_table.GetCurrentIndex(), order);
    }
}

TEST_F(FileMgtTableTest, ANameLongerThanTheFieldIsNeverCut)
{
    // 10 characters before and 4 after the filler make the name 14 longer than the field holds.
    const QString longName = QStringLiteral("/home/ann/") + QString(kFileMgtFileNameLength, QLatin1Char('x')) + QStringLiteral(".odt");
    FileMgtRec rec(m_table);
    bool bNew = false;
    EXPECT_FALSE(FindDocumentRecord(m_table, longName, rec, bNew));
    EXPECT_FALSE(LogDocument({.fileName = longName, .description = QStringLiteral("Long")}));
    // One box for the two calls together, so the refusal is not reported twice for one name.
    EXPECT_EQ(m_boxes.boxes.size(), 1);
    // Only the first 40 characters are looked for; the test does not require the message to show
    // the whole name.
    EXPECT_TRUE(m_boxes.LastText().contains(longName.left(40)));
    EXPECT_TRUE(FileNames(m_table).isEmpty());
}

TEST_F(FileMgtTableTest, ARowTakesItsFileOnlyWhenThatFileWasChosen)
{
    SetDeleteDataFileAlso(true);   // the setting alone never deletes a file
    const QString kept = MakeFile(QStringLiteral("Kept File.odt"));
    const QString chosen = MakeFile(QStringLiteral("Chosen Ö.odt"));
    const QString missing = m_dir.filePath(QStringLiteral("gone.odt"));
    const QString directory = m_dir.filePath(QStringLiteral("a folder.odt"));
    // The folder inside keeps the directory from being empty, so it cannot be removed even though
    // its name looks like a document's.
    ASSERT_TRUE(QDir().mkpath(directory + QStringLiteral("/inside")));
    struct DeleteCase {
        QString file;
        bool bApproved;
        bool bFileAfter;
        int boxes;
    };
    const DeleteCase cases[] = {
        {kept, false, true, 0},
        {chosen, true, false, 0},
        {missing, true, false, 0},      // nothing to remove: no message
        {directory, true, true, 1},     // cannot be removed: said, and the row goes anyway
    };
    for (const DeleteCase& c : cases) {
        const std::int32_t uid = AddDocument(m_table, QStringLiteral("Doc"), c.file);
        // Approval goes by file name and has to be given before the row is deleted, because the
        // deletion is what looks for it.
        if (c.bApproved)
            m_table.ApproveFileDeletion(c.file);
        m_boxes.boxes.clear();
        // FindUid answers 0 when the row exists and makes it the current one, which is the row
        // DeleteRecord then removes.
        ASSERT_EQ(m_table.FindUid(uid), 0);
        EXPECT_EQ(m_table.DeleteRecord(), kDbOk);
        EXPECT_NE(m_table.FindUid(uid), 0) << c.file.toStdString();
        EXPECT_EQ(QFileInfo::exists(c.file), c.bFileAfter) << c.file.toStdString();
        EXPECT_EQ(m_boxes.boxes.size(), c.boxes) << c.file.toStdString();
        // Approvals last beyond one deletion, so they are dropped here to keep one case's file
        // from counting as chosen in the next.
        m_table.ForgetApprovedFiles();
    }
}

TEST_F(FileMgtTableTest, FilesOutsideHomeAndDataDirectoriesNeedASecondYes)
{
    // Lies outside both the home directory and the test's data directory; QTemporaryDir removes it
    // with its contents at the end.
    QTemporaryDir outside(QStringLiteral("/var/tmp/tessary-outside-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    const QString inside = MakeFile(QStringLiteral("in data.odt"));
    const QString foreign = outside.filePath(QStringLiteral("foreign.odt"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(IsInUserDirectories(inside));
    EXPECT_FALSE(IsInUserDirectories(foreign));
    // A link inside the data directory to the outside directory leads out.
    const QString link = m_dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(outside.path(), link));
    // The path begins inside the data directory but the link leads out of it, so the answer must
    // rest on the resolved path and not on how the path is spelt.
    EXPECT_FALSE(IsInUserDirectories(link + QStringLiteral("/foreign.odt")));

    m_boxes.answers = {IDNO};
    // Three files but one question: the inside file is taken without asking, the missing one is
    // dropped silently, and only the foreign one needs the answer, here No.
    EXPECT_EQ(ChooseFilesToDelete({inside, foreign, m_dir.filePath(QStringLiteral("missing.odt"))}), QStringList{inside});
    ASSERT_EQ(m_boxes.boxes.size(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains(foreign));
    m_boxes.answers = {IDYES};
    EXPECT_EQ(ChooseFilesToDelete({foreign}), QStringList{foreign});
}

TEST_F(FileMgtTableTest, LoggingAddsARowOrUpdatesTheOneOfThatFile)
{
    SetUserName(QStringLiteral("Ann Author"));
    const QString file = QStringLiteral("/home/ann/Letters/To Bob.rtf");
    ASSERT_TRUE(LogDocument({.fileName = file, .description = QStringLiteral("To Bob"), .userText = QStringLiteral("Mail")}));
    // The same file again, with no userText. The row is updated, and the field not given must keep
    // "Mail", as checked below.
    ASSERT_TRUE(LogDocument({.fileName = file, .description = QStringLiteral("To Bob, again")}));
    // Differs from the first name only in case and so is a file of its own; it gets a second row
    // with no description.
    ASSERT_TRUE(LogDocument({.fileName = QStringLiteral("/home/ann/Letters/to bob.rtf")}));
    EXPECT_EQ(FindDocumentDescription(file), QStringLiteral("To Bob, again"));
    EXPECT_TRUE(FindDocumentDescription(QStringLiteral("/home/ann/Letters/to bob.rtf")).isEmpty());

    // A second volume on the same table, to read what LogDocument stored and not what the
    // fixture's volume may still hold.
    FileMgtVol table;
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(FileNames(table).size(), 2);
    FileMgtRec rec(table);
    // Starts as true, so the false below can only have been set by the lookup.
    bool bNew = true;
    ASSERT_TRUE(FindDocumentRecord(table, file, rec, bNew));
    EXPECT_FALSE(bNew);
    EXPECT_EQ(rec.GetString(FID_FILEMGT_USER_TEXT), QStringLiteral("Mail"));   // kept by the update
    // Not passed in any call: the fourth label is still the author label, so the new row took the
    // user name.
    EXPECT_EQ(rec.GetString(FID_FILEMGT_USER_LIST2), QStringLiteral("Ann Author"));
    EXPECT_EQ(table.Close(), kDbOk);
}

}  // namespace
