#pragma once
// A database session over a temporary data directory that is also the
// program's data directory (the folders look there for their files).
#include "DbFixture.h"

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
};
