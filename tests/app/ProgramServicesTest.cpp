// The program's services own the shared cursors and the report bridge: while
// they live every room's accessor answers their members, and their end closes
// what was opened and hands the accessors back, so that nothing of a run, or
// of a test that failed half way, stays open behind them.
#include "FoldersFixture.h"

#include "app/ProgramServices.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProgramServicesTest : public FoldersFixture {};

}  // namespace

TEST_F(ProgramServicesTest, TheSharedCursorsAreTheServicesAndCloseWithThem)
{
    LayoutVol& defaultLayouts = GetLayoutVol();
    ReportBridge& defaultBridge = ReportBridge::Get();
    {
        ProgramServices services;
        EXPECT_EQ(&GetLayoutVol(), &services.Layouts());
        EXPECT_EQ(&GetFilterVol(), &services.Filters());
        EXPECT_EQ(&GetUserListVol(), &services.UserLists());
        EXPECT_EQ(&ReportBridge::Get(), &services.Reports());
        ASSERT_EQ(LinksVol::GetHookLinksVol(), &services.Links().hook);
        ASSERT_EQ(LinksVol::GetChainLinksVol(), &services.Links().chain);
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    EXPECT_EQ(&GetLayoutVol(), &defaultLayouts);
    EXPECT_EQ(&ReportBridge::Get(), &defaultBridge);
    EXPECT_FALSE(GetLayoutVol().IsOpen());
    // Nobody holds the tables any more: each opens exclusively.
    for (const QString& name : {GetLayoutTableName(), GetLinksTableName()}) {
        std::unique_ptr<DbCursor> cursor;
        EXPECT_EQ(GetDbHandle().OpenTable(Path(name + QStringLiteral(".DB")), 0, DbOpenMode::ReadWrite,
                                          DbShareMode::Exclusive, cursor),
                  kDbOk)
            << name.toStdString();
    }
}
