// A link's stored table file of a folder kind found through the folder pool:
// a stored name in another directory and letter case finds the folder's
// table, other kinds and unknown names keep the data directory's path, and a
// folder file outside the data directory is never given.
#include "FoldersFixture.h"

#include "browser/links/LinkOps.h"
#include "folders/FolderVol.h"
#include "folders/PoolLinkFolderFiles.h"
#include "framework/base/WinApp.h"
#include "support/FakeClock.h"

#include <QDir>

namespace {

// Contacts (0) live in folders.
class FolderKindsApp final : public WinApp {
public:
    bool IsFolderViewType(int viewType) override { return viewType == 0; }
};

class LinkFolderFilesTest : public FoldersFixture {
protected:
    QString DataPath(const QString& name) const { return QDir(DataDir()).filePath(name); }

    FakeClock m_clock;
    FolderKindsApp m_app;
    PoolLinkFolderFiles m_pool;
    SeamScope<LinkFolderFiles> m_scope{m_pool};
};

}  // namespace

TEST_F(LinkFolderFilesTest, AFolderKindsStoredFileIsFoundThroughTheFolderPool)
{
    const std::int32_t friends = AddFolder(QStringLiteral("Friends"), QStringLiteral("CO1A2B.DB"));
    AddFolder(QStringLiteral("Outside"), QStringLiteral("/tmp/CO9999.DB"));
    {
        FolderVol folder;
        ASSERT_TRUE(folder.OpenFolder(friends, 0));
        ASSERT_EQ(folder.Close(), kDbOk);
    }
    ASSERT_TRUE(QFile::exists(DataPath(QStringLiteral("CO1A2B.DB"))));

    struct Case {
        int viewType;
        const char* stored;
        QString expected;
    };
    const Case cases[] = {
        {0, "/gone/elsewhere/co1a2b.db", DataPath(QStringLiteral("CO1A2B.DB"))},
        {0, "Co1A2b.DB", DataPath(QStringLiteral("CO1A2B.DB"))},
        // Not a folder kind: the data directory's name as the link has it.
        {5, "/gone/elsewhere/co1a2b.db", DataPath(QStringLiteral("co1a2b.db"))},
        // No folder of that name, or one whose file lies outside the data directory.
        {0, "/gone/NOSUCH.DB", DataPath(QStringLiteral("NOSUCH.DB"))},
        {0, "/gone/co9999.db", DataPath(QStringLiteral("co9999.db"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveLinkFile(c.viewType, QString::fromUtf8(c.stored)), c.expected) << c.stored;
    EXPECT_EQ(PoolLinkFolderFiles::FindFolderUid(0, QStringLiteral("/x/co1a2b.db")), friends);
    EXPECT_EQ(PoolLinkFolderFiles::FindFolderUid(1, QStringLiteral("/x/co1a2b.db")), 0);
}
