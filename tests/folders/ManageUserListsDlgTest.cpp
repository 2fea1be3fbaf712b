// The Manage User Lists dialog: the lists it offers, items kept also after
// Cancel, and a deleted list that its pending item changes do not bring back.
#include "FoldersFixture.h"

#include "folders/ManageUserListsDlg.h"
#include "folders/TableUserListStore.h"
#include "folders/UserListVol.h"
#include "framework/base/ControlId.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// Drives the user list dialog against a real table holding two ordinary lists and one system list.
// Select() and AddItemText act as the user would, OnOK or OnCancel ends the dialog, and the stored
// text is read back afterwards. A stored list is a single string in which each item ends with a
// tab. Changed items wait in the dialog until it writes them, which is what the last two tests are
// about.
class ManageUserListsDlgTest : public FoldersFixture {
protected:
    // The table must be named and open before the three lists can be written to it, and the base
    // has to set the data directory before either.
    void SetUp() override
    {
        FoldersFixture::SetUp();
        GetUserListVol().SetName(GetUserListTableName(), UserListVol::kUid, 0);
        ASSERT_TRUE(GetUserListVol().Open());
        ASSERT_TRUE(SetUserListText(QStringLiteral("Colours"), QStringLiteral("Blue\t")));
        ASSERT_TRUE(SetUserListText(QStringLiteral("Sizes"), QStringLiteral("Small\tLarge\t")));
        ASSERT_TRUE(SetUserListText(QStringLiteral("__Old Run List__"), QStringLiteral("x\t")));
    }
    void TearDown() override
    {
        EXPECT_EQ(GetUserListVol().Close(), kDbOk);
        FoldersFixture::TearDown();
    }
    TableUserListStore m_store;
    // Declared after the store it refers to, so it is destroyed first and the store outlives its
    // use.
    SeamScope<UserListStore> m_storeScope{m_store};
};

QComboBox* Lists(ManageUserListsDlg& dialog) { return FindControlAs<QComboBox>(&dialog, ManageUserListsDlg::kListsId); }

// Changing the combo box is followed by an explicit call of the command handler, so the dialog
// reacts to the choice at once. A name that is not in the list gives index -1, which leaves
// nothing chosen.
void Select(ManageUserListsDlg& dialog, const QString& name)
{
    QComboBox* combo = Lists(dialog);
    combo->setCurrentIndex(combo->findText(name));
    dialog.OnCommand({ManageUserListsDlg::kListsId, 1, combo});
}

}  // namespace

TEST_F(ManageUserListsDlgTest, EveryListIsOfferedAndSystemListsCannotBeDeleted)
{
    ManageUserListsDlg dialog(nullptr);
    dialog.Create();
    QComboBox* combo = Lists(dialog);
    ASSERT_NE(combo, nullptr);
    // The system list is offered too; it is only kept from being deleted.
    EXPECT_EQ(combo->count(), 3);
    Select(dialog, QStringLiteral("__Old Run List__"));
    EXPECT_FALSE(dialog.Item(ManageUserListsDlg::kDeleteList)->isEnabled());
    Select(dialog, QStringLiteral("Sizes"));
    EXPECT_TRUE(dialog.Item(ManageUserListsDlg::kDeleteList)->isEnabled());
    auto* items = FindControlAs<QListWidget>(&dialog, ManageUserListsDlg::kItemsId);
    ASSERT_NE(items, nullptr);
    // "Small\tLarge\t" makes two items: the closing tab does not start an empty third.
    EXPECT_EQ(items->count(), 2);
    dialog.OnCancel();
}

TEST_F(ManageUserListsDlgTest, ItemsAddedStayAfterCancel)
{
    {
        ManageUserListsDlg dialog(nullptr);
        dialog.Create();
        Select(dialog, QStringLiteral("Colours"));
        // The blanks around the word are dropped, so "Blue\t" becomes "Blue\tRed\t" and not a text
        // with spaces in it.
        dialog.AddItemText(QStringLiteral("  Red  "));
        dialog.OnCancel();
    }
    EXPECT_EQ(GetUserListText(QStringLiteral("Colours")), QStringLiteral("Blue\tRed\t"));
}

TEST_F(ManageUserListsDlgTest, ADeletedListIsNotMadeAgainByItsPendingItems)
{
    {
        ManageUserListsDlg dialog(nullptr);
        dialog.Create();
        Select(dialog, QStringLiteral("Colours"));
        dialog.AddItemText(QStringLiteral("Green"));
        // The answer has to be in place before DeleteList asks its question.
        m_boxes.answers = {IDYES};
        dialog.DeleteList();
        EXPECT_EQ(Lists(dialog)->findText(QStringLiteral("Colours")), -1);
        // Choosing another list and pressing OK are both moments at which waiting items could be
        // written. Neither may bring "Colours" back.
        Select(dialog, QStringLiteral("Sizes"));
        dialog.OnOK();
    }
    EXPECT_FALSE(FindUserList(QStringLiteral("Colours")));
    // "Green" must not end up in the list that happens to be selected at OK either.
    EXPECT_EQ(GetUserListText(QStringLiteral("Sizes")), QStringLiteral("Small\tLarge\t"));
}
