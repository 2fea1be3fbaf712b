// The Open and Select folder dialogs, the folder combo box, and a user list
// filling a record dialog's combo box.
#include "FoldersFixture.h"

#include "folders/FolderListBox.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "folders/OpenFolderDlg.h"
#include "folders/SelectFolderDlg.h"
#include "folders/TableUserListStore.h"
#include "folders/UserListVol.h"
#include "framework/controls/ComboBox.h"
#include "framework/base/ControlId.h"
#include "support/FakeClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace {

// Runs the folder dialogs and combo boxes against real pool records, mostly without an event loop:
// a control is changed, the matching command is handed to the dialog by hand, and the result is
// read back from the dialog and the INI section. Folders of another view type are added as decoys,
// since each dialog or box may count just its own kind. The last test leaves the folders and
// follows a user list from its table through the store into a combo box.
const QString kSection = QStringLiteral("Phone Book");

class FolderDialogsTest : public FoldersFixture {
protected:
    // Hides the fixture's function of the same name, so that the second argument is the view type;
    // the file name is passed on empty.
    std::int32_t AddFolder(const QString& name, std::int16_t viewType = 0)
    {
        return FoldersFixture::AddFolder(name, QString(), viewType);
    }
    FakeClock m_clock;
};

}  // namespace

TEST_F(FolderDialogsTest, OpenIsOfferedForAnotherFolderOrANewWindow)
{
    const std::int32_t a = AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    // Alpha is handed in as the current folder, which is why OK starts out disabled: opening it
    // again in the same window would change nothing.
    OpenFolderDlg dialog(nullptr, a, 0, 4866, QStringLiteral("Phone Book"), QStringLiteral("Phone Books"), kSection);
    dialog.Create();
    auto* list = FindControlAs<QListWidget>(&dialog, OpenFolderDlg::kListId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Phone Book"));
    EXPECT_FALSE(dialog.Item(1)->isEnabled());   // the current folder, no new window
    FindControlAs<QCheckBox>(&dialog, OpenFolderDlg::kNewWindowId)->setChecked(true);
    // The command is passed on by hand after the box was set, and the dialog then works out the
    // state of OK anew.
    dialog.OnCommand({OpenFolderDlg::kNewWindowId, 0, nullptr});
    EXPECT_TRUE(dialog.Item(1)->isEnabled());
    FindControlAs<QCheckBox>(&dialog, OpenFolderDlg::kNewWindowId)->setChecked(false);
    // The box is clear again, so OK can be enabled here just because row 1, Beta, is not the
    // current folder.
    list->setCurrentRow(1);
    dialog.OnCommand({OpenFolderDlg::kListId, 1, list});
    EXPECT_TRUE(dialog.Item(1)->isEnabled());
    dialog.OnOK();
    EXPECT_EQ(dialog.GetChosenUid(), b);
    EXPECT_FALSE(dialog.IsNewWindow());
    // OnOK also stores the choice, so the uid is found both in the dialog and under "LastFolder".
    EXPECT_EQ(GetLastFolder(kSection), b);
}

TEST_F(FolderDialogsTest, SelectWithOneFolderEndsAtOnceWithItsNewFileName)
{
    const std::int32_t only = AddFolder(QStringLiteral("Only"));
    // Of view type 1, while the dialog asks for 0. It must not count, or there would be two
    // folders to choose from and Execute would wait for an answer.
    AddFolder(QStringLiteral("Other kind"), 1);
    SelectFolderDlg dialog(nullptr, 0, 4866, QStringLiteral("Phone Book"), QStringLiteral("Phone Books"), kSection);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.GetChosenUid(), only);
    EXPECT_TRUE(dialog.GetFileName().startsWith(QLatin1String("CO"))) << dialog.GetFileName().toStdString();
}

TEST_F(FolderDialogsTest, SelectWithoutFoldersSaysSo)
{
    AddFolder(QStringLiteral("To-do"), 1);
    // The one folder in the pool is of view type 1 and the dialog asks for 3, so it finds none.
    // Execute then returns false after a message built with the singular noun.
    SelectFolderDlg dialog(nullptr, 3, 4878, QStringLiteral("Calendar"), QStringLiteral("Calendars"), kSection);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("There is no Calendar defined."));
}


TEST_F(FolderDialogsTest, TheFolderComboShowsTheKindWithTheLastFolderSelected)
{
    AddFolder(QStringLiteral("Alpha"));
    const std::int32_t b = AddFolder(QStringLiteral("Beta"));
    AddFolder(QStringLiteral("Jobs"), 1);
    SetLastFolder(kSection, b);
    QWidget dialog;
    auto* combo = new QComboBox(&dialog);
    // Attach looks the combo box up by this id, so the id has to be set first.
    SetControlId(combo, 1800);
    FolderListBox folders;
    folders.Attach(&dialog, 1800, 0, kSection);
    // Three folders are in the pool, but Jobs is of view type 1, which leaves two.
    EXPECT_EQ(folders.GetCount(), 2);
    EXPECT_EQ(folders.GetItemText(), QStringLiteral("Beta"));
}

TEST_F(FolderDialogsTest, AUserListFillsARecordDialogsComboBox)
{
    // The table has to be named and open before the store writes the list into it.
    GetUserListVol().SetName(GetUserListTableName(), UserListVol::kUid, 0);
    ASSERT_TRUE(GetUserListVol().Open());
    TableUserListStore store;
    // Puts the table store in place for the length of the test, so that SetUserListText and the
    // combo box work on the same table.
    SeamScope<UserListStore> scope(store);
    // Each entry ends with a tab, so this text holds two entries and the last tab adds no empty
    // third one.
    ASSERT_TRUE(SetUserListText(QStringLiteral("Category"), QStringLiteral("Home\tWork\t")));
    {
        // The inner block destroys the dialog and its combo box before the table is closed.
        QWidget dialog;
        auto* combo = new QComboBox(&dialog);
        combo->setEditable(true);
        SetControlId(combo, 1001);
        ComboBox category;
        // The label leads to the list: "&Category:" finds what was stored as "Category", without
        // the ampersand and the colon.
        category.Attach(&dialog, 1001, QStringLiteral("&Category:"));
        ASSERT_EQ(category.GetCount(), 2);
        EXPECT_EQ(category.GetItemText(0), QStringLiteral("Home"));
        EXPECT_EQ(category.GetItemText(1), QStringLiteral("Work"));
    }
    ASSERT_EQ(GetUserListVol().Close(), kDbOk);
}
