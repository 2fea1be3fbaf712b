// User lists in the USERLIST table: the stored text in pieces, names without
// label characters, system lists, and the framework's lists through the store.
#include "FoldersFixture.h"

#include "folders/TableUserListStore.h"
#include "folders/UserListRec.h"
#include "folders/UserListVol.h"
#include "framework/userlists/NamedUserList.h"

namespace {

// Opens the user list table in a temporary data directory and tries the list functions on it, from
// the stored record up to the store the framework uses. A name is reduced to its plain words
// before it is looked up, and the text is cut into pieces on writing and joined again on reading.
// The table must be open before any of these functions is called, and it is closed before the base
// fixture goes down.
class UserListTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        GetUserListVol().SetName(GetUserListTableName(), UserListVol::kUid, 0);
        ASSERT_TRUE(GetUserListVol().Open());
    }
    void TearDown() override
    {
        EXPECT_EQ(GetUserListVol().Close(), kDbOk);
        FoldersFixture::TearDown();
    }
};

}  // namespace

// The text alone does not tell a missing list from an empty one; IsNewUserListName answers that.
TEST_F(UserListTest, AMissingListReadsAsOneTab)
{
    EXPECT_EQ(GetUserListText(QStringLiteral("Nothing")), QStringLiteral("\t"));
    EXPECT_TRUE(IsNewUserListName(QStringLiteral("Nothing")));
}

TEST_F(UserListTest, ALongTextIsStoredInPiecesOf255)
{
    // 599 letters and a tab make 600 characters: two full pieces of 255 and a third of 90.
    const QString text = QString(599, u'x') + u'\t';
    ASSERT_TRUE(SetUserListText(QStringLiteral("Long"), text));
    // Finding the list also places the cursor on it, which is why the record read next is the
    // right one.
    ASSERT_TRUE(FindUserList(QStringLiteral("Long")));
    UserListRec rec(GetUserListVol());
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetString(UserListVol::kFirstItemList).size(), 255);
    EXPECT_EQ(rec.GetString(UserListVol::kFirstItemList + 1).size(), 255);
    EXPECT_EQ(rec.GetString(UserListVol::kFirstItemList + 2).size(), 90);
    // Pieces past the end of the text are blank in the record, not filled with leftovers.
    EXPECT_TRUE(rec.IsBlank(UserListVol::kFirstItemList + 3));
    EXPECT_TRUE(rec.IsBlank(UserListVol::kFirstItemList + 4));
    EXPECT_EQ(GetUserListText(QStringLiteral("Long")), text);
    // Written again shorter: the later pieces are blanked.
    ASSERT_TRUE(SetUserListText(QStringLiteral("Long"), QStringLiteral("a\t")));
    EXPECT_EQ(GetUserListText(QStringLiteral("Long")), QStringLiteral("a\t"));
}

// The "&" and the ":" of a label are dropped, so "&Category:" and "Cat&egory" both name
// "Category". The whole word has to match: "Categ" is still a new name.
TEST_F(UserListTest, ALabelNamesTheListByItsPlainWords)
{
    ASSERT_TRUE(SetUserListText(QStringLiteral("&Category:"), QStringLiteral("Home\tWork\t")));
    EXPECT_EQ(GetUserListText(QStringLiteral("Category")), QStringLiteral("Home\tWork\t"));
    EXPECT_FALSE(IsNewUserListName(QStringLiteral("Cat&egory")));
    EXPECT_TRUE(IsNewUserListName(QStringLiteral("Categ")));
}

TEST_F(UserListTest, SystemListsBeginWithTwoUnderscores)
{
    EXPECT_TRUE(IsSystemUserList(QStringLiteral("__Old Run List__")));
    // A name shorter than the prefix is simply no system list.
    EXPECT_FALSE(IsSystemUserList(QStringLiteral("_")));
    EXPECT_FALSE(IsSystemUserList(QStringLiteral("_Mine")));
}

TEST_F(UserListTest, TheFrameworksListsReadAndWriteThroughTheTable)
{
    TableUserListStore store;
    SeamScope<UserListStore> scope(store);
    // The store answers a missing list with no value, where the free function gives a single tab,
    // so its callers can tell the two apart.
    EXPECT_FALSE(store.GetUserListText(QStringLiteral("Region")).has_value());
    ASSERT_TRUE(store.SetUserListText(QStringLiteral("Region"), QStringLiteral("North\tSouth\t")));
    // The empty fallback turns a missing list into a failed comparison instead of reading a value
    // that is not there.
    EXPECT_EQ(store.GetUserListText(QStringLiteral("Region")).value_or(QString()), QStringLiteral("North\tSouth\t"));
}
