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

    // A phone-book folder in LISTMAN, with its table file when one is given; its uid.
    std::int32_t AddFolder(const QString& name, const QString& file = QString())
    {
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        rec.Clear();
        EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
        EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, 0), kDbOk);
        if (!file.isEmpty()) {
            EXPECT_EQ(rec.SetString(FolderPoolVol::kFileName, file), kDbOk);
        }
        EXPECT_EQ(rec.Insert(false), 0);
        return rec.GetUid();
    }
};
