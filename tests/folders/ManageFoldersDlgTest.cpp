// The Manage folders dialog and the folder deletion it asks for.
#include "FoldersFixture.h"

#include "folders/DeleteFolderDlg.h"
#include "folders/FolderDocument.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/ManageFoldersDlg.h"
#include "framework/base/ControlId.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTimer>

namespace {

// Stands in for a record module's document, so that the dialog and QueryDeleteFolder can ask for
// nouns, table checks and open windows without a real one. A test sets openElsewhere to pretend
// that another window shows a file, then looks in the folder table itself to see whether the
// folder is gone.
class PhoneBookDocument final : public FolderDocument {
public:
    std::uint16_t GetRecordType() override { return 0; }
    QString GetFolderNoun() override { return QStringLiteral("Phone Book"); }
    QString GetFoldersNoun() override { return QStringLiteral("Phone Books"); }
    bool IsValidFolderTable(const std::vector<DbFieldDesc>&) override { return true; }
    // Compares whole paths letter by letter. While openElsewhere is empty, no real path counts as
    // open.
    bool IsTableOpenElsewhere(const QString& path) override { return path == openElsewhere; }
    QString openElsewhere;
};

// Must be called before the code that opens the modal box, since that call does not return until
// the box is answered. The zero timer fires inside the box's own event loop, and while no modal
// dialog is up it arms itself again.
void ClickOnNextModal(unsigned id)
{
    QTimer::singleShot(0, [id] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ClickOnNextModal(id);
            return;
        }
        Watchdog(dialog);
        FindControlAs<QAbstractButton>(dialog, id)->click();
    });
}

class ManageFoldersDlgTest : public FoldersFixture {
protected:
    // Opens the pool afresh, so the answer comes from the table and not from the dialog's list.
    bool Exists(std::int32_t uid)
    {
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        return pool.FindUid(uid) == 0;
    }
    PhoneBookDocument m_document;
    FakeClock m_clock;
};

}  // namespace

TEST_F(ManageFoldersDlgTest, TheCurrentFolderCannotBeDeletedAnotherCan)
{
    const std::int32_t current = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t other = AddFolder(QStringLiteral("Beta"));
    ManageFoldersDlg dialog(nullptr, m_document, current, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Manage Phone Books"));
    EXPECT_FALSE(dialog.Item(ManageFoldersDlg::kDelete)->isEnabled());
    // Called directly, past the disabled button: the method has to refuse the current folder by
    // itself.
    dialog.DeleteSelected();
    EXPECT_TRUE(Exists(current));
    dialog.List().FindItemData(static_cast<std::uint32_t>(other), true);
    // Queued first, because DeleteSelected waits in its question until the button with id 1 is
    // clicked.
    ClickOnNextModal(1);
    dialog.DeleteSelected();
    EXPECT_FALSE(Exists(other));
    EXPECT_TRUE(dialog.bFoldersChanged);
    EXPECT_EQ(dialog.List().GetCount(), 1);
}

TEST_F(ManageFoldersDlgTest, AFolderShownInAnotherWindowIsNotDeleted)
{
    const std::int32_t uid = AddFolder(QStringLiteral("Shown"), QStringLiteral("CO0042.DB"));
    // AddFolder stores just the bare name; the full path has to match the one that
    // QueryDeleteFolder asks about.
    m_document.openElsewhere = Path("CO0042.DB");
    // No click is queued here, so the refusal must come before any modal question.
    EXPECT_FALSE(QueryDeleteFolder(nullptr, m_document, uid));
    EXPECT_TRUE(Exists(uid));
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("The selected Phone Book cannot be deleted because it is currently open in a different window."));
}
