#pragma once
// A database session over a temporary data directory that is also the
// program's data directory (the folders look there for their files).
#include "DbFixture.h"

#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "util/Directories.h"
#include "util/Profile.h"

class FoldersFixture : public DbFixture {
protected:
    void SetUp() override
    {
        WriteIniString(QStringLiteral("Directories"), QStringLiteral("Data"), m_dir.path() + u'/');
        ForgetDirectories();
        DbFixture::SetUp();
    }

    // A folder in LISTMAN (a phone-book folder unless a kind is given), with
    // its table file when one is given, under the parent (0: none); its uid.
    std::int32_t AddFolder(const QString& name, const QString& file = QString(), std::int16_t kind = 0,
                           std::int32_t parent = 0)
    {
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, kind), kDbOk);
        if (parent != 0) {
            EXPECT_EQ(rec.SetLong(FolderPoolVol::kParentUid, parent), kDbOk);
        }
        if (!file.isEmpty()) {
            EXPECT_EQ(rec.SetString(FolderPoolVol::kFileName, file), kDbOk);
        }
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
};
