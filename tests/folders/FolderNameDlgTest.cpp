// The New and Rename folder dialog: the record it writes, and typed file
// names that are refused (another kind's table, a foreign file, a path out of
// the data directory) without writing to them.
#include "FoldersFixture.h"

#include "folders/FolderDocument.h"
#include "folders/FolderNameDlg.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "framework/base/ControlId.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs the New folder dialog modally and answers it from timers. PhoneBookDocument supplies the
// nouns for the messages and the rule for a fitting table, here exactly one field. TypeAndOk has
// to be called before Execute, since Execute blocks until the dialog ends; the queued steps type,
// press OK and, if the dialog is still up, note that and cancel it. The tests then look at the
// dialog's result, the pool record and the files on disk.
class PhoneBookDocument final : public FolderDocument {
public:
    std::uint16_t GetRecordType() override { return 0; }
    QString GetFolderNoun() override { return QStringLiteral("Phone Book"); }
    QString GetFoldersNoun() override { return QStringLiteral("Phone Books"); }
    // A Phone Book table here: one field.
    bool IsValidFolderTable(const std::vector<DbFieldDesc>& fields) override { return fields.size() == 1; }
};

// Types into the dialog once it runs, presses OK and then Cancel (when OK kept it open).
void TypeAndOk(const QString& name, const QString& file, bool* bStayed)
{
    // Queued rather than run at once, because the dialog does not exist yet; its own event loop
    // runs this. The flag belongs to the test and has to live until Execute returns.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // No dialog is up yet, so the same step is queued again until one is.
            TypeAndOk(name, file, bStayed);
            return;
        }
        Watchdog(dialog);
        if (auto* edit = FindControlAs<QLineEdit>(dialog, FolderNameDlg::kNameId))
            edit->setText(name);
        // The file box is filled just when the dialog shows it; a hidden one keeps its content.
        if (auto* edit = FindControlAs<QLineEdit>(dialog, FolderNameDlg::kFileId); edit && edit->isVisibleTo(dialog))
            edit->setText(file);
        FindControlAs<QAbstractButton>(dialog, 1)->click();
        // Looked at one turn later, when OK has had its effect. An accepted dialog may be gone by
        // then, so the pointer is compared with the active one before it is used.
        QTimer::singleShot(0, [dialog, bStayed] {
            if (QApplication::activeModalWidget() == dialog) {
                *bStayed = true;
                FindControlAs<QAbstractButton>(dialog, 2)->click();
            }
        });
    });
}

class FolderNameDlgTest : public FoldersFixture {
protected:
    PhoneBookDocument m_document;
    FakeClock m_clock;
};

}  // namespace

TEST_F(FolderNameDlgTest, ANewFolderWithoutFileGetsItsNameOnly)
{
    bool bStayed = false;
    FolderNameDlg dialog(nullptr, m_document, 0);
    TypeAndOk(QStringLiteral("Friends"), QString(), &bStayed);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(bStayed);
    FolderPoolVol pool;
    ASSERT_TRUE(pool.Open());
    FolderPoolRec rec(pool);
    // Read back through a pool volume opened after the dialog, so the check is on what was stored
    // and not on what the dialog remembers.
    ASSERT_EQ(pool.FindUid(dialog.GetUid()), 0);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(FolderPoolVol::kName), QStringLiteral("Friends"));
    EXPECT_TRUE(rec.GetString(FolderPoolVol::kFileName).isEmpty());
    EXPECT_EQ(rec.GetShort(FolderPoolVol::kViewType), 0);
}

TEST_F(FolderNameDlgTest, ANewFileNameIsProvedAndStoredInTheDataDirectory)
{
    bool bStayed = false;
    FolderNameDlg dialog(nullptr, m_document, 0);
    TypeAndOk(QStringLiteral("Clients"), QStringLiteral("clients.txt"), &bStayed);
    ASSERT_TRUE(dialog.Execute());
    // The typed extension gives way to the table's: "clients.txt" becomes "CLIENTS.DB". Upper case
    // on the left makes the comparison independent of the case the dialog keeps.
    EXPECT_EQ(dialog.GetFileName().toUpper(), QStringLiteral("CLIENTS.DB"));
    EXPECT_FALSE(QFile::exists(Path("CLIENTS.DB")));   // made when the folder first opens
}

TEST_F(FolderNameDlgTest, UnusableFilesKeepTheDialogAndAreNotWritten)
{
    QFile junk(Path("JUNK.DB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a table");
    junk.close();
    {
        // A table of another kind: two fields.
        Volume other(QStringLiteral("OTHER"));
        // Two fields make a proper table that still fails the document's rule of one field. The
        // block ends the volume before the dialog looks at the file.
        const char* names[] = {"A", "B"};
        const char* codes[] = {"I", "I"};
        ASSERT_EQ(other.CreateTable(names, codes, 2), kDbOk);
    }
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {QStringLiteral("JUNK.DB"), QStringLiteral("is not a valid Phone Book file.")},
        {QStringLiteral("OTHER.DB"), QStringLiteral("is not a valid Phone Book file.")},
        {QStringLiteral("../OUTSIDE.DB"), QStringLiteral("does not lie in the data directory")},
    };
    for (const auto& c : cases) {
        bool bStayed = false;
        FolderNameDlg dialog(nullptr, m_document, 0);
        TypeAndOk(QStringLiteral("Bad"), c.file, &bStayed);
        // False comes from the Cancel that follows the refused OK; the flag below tells this apart
        // from a dialog that closed at the first press.
        EXPECT_FALSE(dialog.Execute()) << c.file.toStdString();
        EXPECT_TRUE(bStayed) << c.file.toStdString();
        EXPECT_TRUE(m_boxes.LastText().contains(c.message)) << m_boxes.LastText().toStdString();
    }
    // Opening a refused file as a folder could leave a UID file beside it, so there must be none.
    // The junk file is also compared byte for byte below.
    EXPECT_FALSE(QFile::exists(Path("JUNK.UID")));
    EXPECT_FALSE(QFile::exists(Path("OTHER.UID")));
    QFile again(Path("JUNK.DB"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("not a table"));
}
