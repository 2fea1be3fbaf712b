// Closing the program while the report designer is open: the designer may
// refuse, and then the main frame stays as it is.
#include "DbFixture.h"
#include "SampleTable.h"

#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "browser/commands/BrowserTools.h"
#include "browser/layout/LayoutVol.h"
#include "browser/print/ReportBridge.h"
#include "browser/print/ReportEngine.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "util/Directories.h"

#include <QDir>

#include <memory>

namespace {

// A minimal document over the sample table, enough to give the view something to browse. The
// constructor uses EXPECT_TRUE because the ASSERT macros return from the function, which a
// constructor does not allow.
class SampleDoc final : public TableDoc {
public:
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// A designer that stays open and answers the end-of-session question as told.
class DesignerEngine final : public ReportEngine {
public:
    int StartDesigner(const QString&, Host&) override
    {
        bActive = true;
        return 0;
    }
    int BeginRun(const QString&, Destination, Host&) override { return 1; }
    std::vector<FieldEntry>& Fields() override { return fields; }
    int TakeRecord() override { return 1; }
    void EndRun() override {}
    bool IsSessionActive() const override { return bActive; }
    // Counts each question, so the test can tell a refusal by the designer from a close that never
    // asked it.
    bool QueryEndSession() override
    {
        ++asked;
        return bMayEnd;
    }
    bool bActive = false;
    bool bMayEnd = false;
    int asked = 0;
    std::vector<FieldEntry> fields;
};

class ReportSessionCloseTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(GetReportsDir()));
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        // The bridge is shared by the whole process, so a session left by an earlier test is ended
        // before this one starts.
        ReportBridge::Get().EndReportSession();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the session first, then the layout table, then the base
        // fixture.
        ReportBridge::Get().EndReportSession();
        (void)GetLayoutVol().Close();
        DbFixture::TearDown();
    }
    MainApp m_app;
};

}  // namespace

TEST_F(ReportSessionCloseTest, AnOpenDesignerThatRefusesKeepsTheProgramOpen)
{
    DesignerEngine engine;
    // The engine is declared first, so it outlives the scope that puts it in place.
    SeamScope<ReportEngine> engineScope(engine);
    MainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(4608));
    SampleDoc doc;
    BrowseView view(doc, BrowserTools::Instance());
    ASSERT_TRUE(view.Create());
    // StartDesigner only marks the session active and returns, so the designer counts as open from
    // here on.
    ReportBridge::Get().StartReportDesigner(view, true);
    ASSERT_TRUE(engine.bActive);
    ASSERT_FALSE(ReportBridge::Get().CanStartReport());

    EXPECT_FALSE(frame.close());
    EXPECT_EQ(engine.asked, 1);

    // The refusal is not remembered: the second close asks again, which brings the count to 2.
    engine.bMayEnd = true;
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(engine.asked, 2);
}
