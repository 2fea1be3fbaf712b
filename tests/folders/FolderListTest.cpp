// The folder list filled again over LISTMAN changed behind its back: it
// shows what a list made afresh shows (names, order, uids, files), the
// current folder selected and in sight, whether or not the items could stay.
#include "FoldersFixture.h"

#include "folders/FolderList.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "support/FakeClock.h"

#include <QListWidget>
#include <QScrollBar>
#include <QWidget>

#include <string>
#include <vector>

namespace {

class FolderListTest;

// A change to LISTMAN made behind the list's back; Alpha and Beta are listed.
struct FillCase {
    const char* what;
    void (*change)(FolderListTest& test, std::int32_t alpha, std::int32_t beta);
};

class FolderListTest : public FoldersFixture, public ::testing::WithParamInterface<FillCase> {
public:
    using FoldersFixture::AddFolder;
    // Changes the folder's LISTMAN record.
    void Change(std::int32_t uid, std::uint16_t field, const QString& text)
    {
        FolderPoolVol pool;
        ASSERT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        ASSERT_EQ(pool.FindFolder(uid), 0);
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(rec.SetString(field, text), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
    }
    void Delete(std::int32_t uid)
    {
        FolderPoolVol pool;
        ASSERT_TRUE(pool.Open());
        ASSERT_EQ(pool.FindFolder(uid), 0);
        ASSERT_EQ(pool.DeleteRecord(), kDbOk);
    }
    // What the list shows, item by item: name, uid and file.
    static QStringList Shown(const FolderList& list)
    {
        QStringList shown;
        for (int i = 0; i < list.GetCount(); ++i)
            shown << QStringLiteral("%1 %2 %3").arg(list.GetItemText(i)).arg(list.GetItemUid(i)).arg(list.GetItemFile(i));
        return shown;
    }

protected:
    FakeClock m_clock;
};

const FillCase kFillCases[] = {
    {"NothingChanged", [](FolderListTest&, std::int32_t, std::int32_t) {}},
    {"AFolderRenamed",
     [](FolderListTest& t, std::int32_t alpha, std::int32_t) { t.Change(alpha, FolderPoolVol::kName, QStringLiteral("Zeta")); }},
    {"AFolderRenamedToAnotherCase",
     [](FolderListTest& t, std::int32_t alpha, std::int32_t) { t.Change(alpha, FolderPoolVol::kName, QStringLiteral("ALPHA")); }},
    {"AFolderGivenAnotherFile",
     [](FolderListTest& t, std::int32_t, std::int32_t beta) { t.Change(beta, FolderPoolVol::kFileName, QStringLiteral("OTHER.DB")); }},
    {"OneFolderGoneAnotherCome",
     [](FolderListTest& t, std::int32_t, std::int32_t beta) {
         t.Delete(beta);
         t.AddFolder(QStringLiteral("Beta"), QStringLiteral("BETA.DB"));
     }},
    {"AFolderOfANameEqualButForCase", [](FolderListTest& t, std::int32_t, std::int32_t) { t.AddFolder(QStringLiteral("beta")); }},
    {"AFolderAdded", [](FolderListTest& t, std::int32_t, std::int32_t) { t.AddFolder(QStringLiteral("Gamma")); }},
};

}  // namespace

TEST_P(FolderListTest, AFillShowsWhatANewListShows)
{
    const std::int32_t alpha = AddFolder(QStringLiteral("Alpha"), QStringLiteral("ALPHA.DB"));
    const std::int32_t beta = AddFolder(QStringLiteral("Beta"), QStringLiteral("BETA.DB"));
    for (int i = 0; i < 30; ++i)
        AddFolder(QStringLiteral("Folder %1").arg(i, 2, 10, QLatin1Char('0')));
    QWidget parent;
    parent.resize(200, 100);
    FolderList list;
    ASSERT_NE(list.Create(&parent, 10240, alpha, 0, 0, nullptr), nullptr);
    list.List()->resize(200, 100);
    parent.show();
    // The user left another folder selected, the list scrolled to its end.
    ASSERT_GE(list.FindItemData(static_cast<std::uint32_t>(beta), true), 0);
    list.List()->scrollToBottom();
    ASSERT_GT(list.List()->verticalScrollBar()->value(), 0);

    GetParam().change(*this, alpha, beta);
    list.Fill();
    QWidget freshParent;
    FolderList fresh;
    ASSERT_NE(fresh.Create(&freshParent, 10240, alpha, 0, 0, nullptr), nullptr);
    EXPECT_EQ(Shown(list), Shown(fresh));
    EXPECT_EQ(list.GetItemUid(), alpha);
    EXPECT_EQ(list.GetCurrentUid(), alpha);
    // The current folder in sight; at the top, the list at its top.
    const int row = list.FindItemData(static_cast<std::uint32_t>(alpha));
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list.List()->viewport()->rect().contains(list.List()->visualItemRect(list.List()->item(row))));
    if (row == 0) {
        EXPECT_EQ(list.List()->verticalScrollBar()->value(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FolderListTest, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.what); });

namespace {

// LISTMAN holding folders of three kinds, among them two of one name under
// different parents and a kind's blank placeholder record.
class FolderListKindTest : public FoldersFixture {
protected:
    // A folder record of the kind under the parent (0: none); its uid.
    std::int32_t Add(std::int16_t kind, const QString& name, std::int32_t parent = 0)
    {
        return AddFolder(name, name.toUpper() + QStringLiteral(".DB"), kind, parent);
    }
};

TEST_F(FolderListKindTest, AKindListsItsNamedFoldersByNameAndTheSameNamesInThePoolsOrder)
{
    const std::int32_t workUnder = Add(0, QStringLiteral("Work"), 7);   // the lower uid, after in the pool
    const std::int32_t jobs = Add(1, QStringLiteral("Jobs"));
    const std::int32_t work = Add(0, QStringLiteral("Work"));
    const std::int32_t home = Add(0, QStringLiteral("home"));
    (void)Add(0, QString());   // the placeholder: no folder until named
    const std::int32_t agenda = Add(2, QStringLiteral("Agenda"));
    const std::int32_t chores = Add(1, QStringLiteral("Chores"));
    const struct {
        std::int16_t kind;
        std::vector<std::int32_t> listed;   // top to bottom
    } kinds[] = {
        {0, {home, work, workUnder}},
        {1, {chores, jobs}},
        {2, {agenda}},
        {3, {}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        QWidget parent;
        FolderList list;
        ASSERT_NE(list.Create(&parent, 10240, 0, k.kind, 0, nullptr), nullptr);
        std::vector<std::int32_t> shown;
        for (int i = 0; i < list.GetCount(); ++i)
            shown.push_back(list.GetItemUid(i));
        EXPECT_EQ(shown, k.listed);
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetItemFile(i), list.GetItemText(i).toUpper() + QStringLiteral(".DB"));
    }
}

}  // namespace
