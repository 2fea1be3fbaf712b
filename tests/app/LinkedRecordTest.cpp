// A linked record opened from a link: the application shows it in a window
// of its module's template (a fake module over a real table here), on the
// record's row, reusing the window that shows the table; a record the table
// lacks is told.
#include "SampleTable.h"
#include "TempHome.h"

#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/links/LinkOps.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Record.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MenuResource.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

class SampleDoc final : public TableDoc {
public:
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// The module's own menu, as a module registers it with its template.
constexpr MenuItemDef kSampleMenu[] = {{0, 0, "&Sample"}, {1, 4242, "&Nothing"}};

ViewModule SampleModule()
{
    ViewModule module;
    module.makeDocument = [] { return std::make_unique<SampleDoc>(); };
    module.makeView = [](Document* doc, QWidget* parent) -> QWidget* {
        auto* view = new BrowseView(static_cast<TableDoc&>(*doc), BrowserTools::Instance(), parent);
        EXPECT_TRUE(view->Create());
        return view;
    };
    return module;
}

class LinkedRecordTest : public ::testing::Test {
protected:
    // The table's records by name; their uids.
    std::vector<std::int32_t> AddRecords(std::initializer_list<const char*> names)
    {
        SampleTable table;
        EXPECT_TRUE(table.Open(0));
        std::vector<std::int32_t> uids;
        Record& rec = table.GetRecord();
        for (const char* name : names) {
            rec.Clear();
            EXPECT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
            EXPECT_EQ(rec.Insert(), kDbOk);
            uids.push_back(rec.GetUid());
        }
        m_path = table.GetName();
        EXPECT_EQ(table.Close(), kDbOk);
        return uids;
    }
    static QString ActiveName(MainApp& app)
    {
        MDIChild* child = app.GetFrame()->ActiveChild();
        auto* view = child ? dynamic_cast<BrowseView*>(child->GetActiveView()) : nullptr;
        if (!view || !view->Grid().GoToActiveRow())
            return QString();
        Record& rec = view->GetVolume().GetRecord();
        return rec.Read() == kDbOk ? rec.GetString(SampleTable::kName) : QString();
    }

    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    QString m_path;
};

}  // namespace

TEST_F(LinkedRecordTest, TheLinkedRecordOpensInItsModulesWindow)
{
    MainApp app;
    home.Install();
    app.RegisterViewModule(SampleTable::kViewType, SampleModule());
    ASSERT_TRUE(app.InitInstance());
    RegisterMenuResource(app.GetDocTemplate(SampleTable::kViewType)->GetResourceId() + 10000, kSampleMenu);
    const std::vector<std::int32_t> uids = AddRecords({"Adams", "Baker", "Clark"});
    ASSERT_EQ(app.GetFrame()->ChildCount(), 0);
    ASSERT_NE(app.GetDocTemplate(SampleTable::kViewType), nullptr);

    LinkInfo baker;
    baker.tableFile = StoredLinkFile(m_path);   // as a link keeps it
    baker.viewType = SampleTable::kViewType;
    baker.uid = uids[1];
    EXPECT_NE(OpenLinkInfo(baker, kLinkOpenRecord), 0);
    ASSERT_EQ(app.GetFrame()->ChildCount(), 1);
    EXPECT_EQ(ActiveName(app), QStringLiteral("Baker"));

    // The window that shows the table serves the next record.
    EXPECT_NE(OpenLinkedRecord(uids[2], SampleTable::kViewType, m_path, nullptr, kLinkOpenRecord), 0);
    EXPECT_EQ(app.GetFrame()->ChildCount(), 1);
    EXPECT_EQ(ActiveName(app), QStringLiteral("Clark"));

    // A record the table lacks, a type without a module: nothing opens.
    struct Case {
        std::int32_t uid;
        int viewType;
        const char* box;
    };
    for (const Case& c : {Case{999999, SampleTable::kViewType, "Record not found."}, Case{uids[0], 5, ""}}) {
        boxes.boxes.clear();
        EXPECT_EQ(OpenLinkedRecord(c.uid, c.viewType, m_path, nullptr, kLinkOpenRecord), 0) << c.viewType;
        EXPECT_EQ(boxes.LastText(), QString::fromUtf8(c.box));
    }
    EXPECT_EQ(ActiveName(app), QStringLiteral("Clark"));
    app.ExitInstance();
}
