// The browse view's Set Hook and Link to Hook commands reached through the
// command route: when each is offered, and the records they link.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "support/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

// The document takes over the volume through the unique_ptr. The constructor uses EXPECT because
// ASSERT needs a function returning void.
class SampleDoc final : public TableDoc {
public:
    SampleDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

// The fixture builds a document with three named rows and a view on it, then sends commands in at
// the grid, so they travel the route instead of calling the view directly.
class LinkCommandsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The shared layout volume is named before it is opened, and opened before the view is
        // created.
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        m_doc = std::make_unique<SampleDoc>();
        Record& rec = m_doc->GetVolume()->GetRecord();
        // The new table already has a record. Adams overwrites it through Modify and the other two
        // are inserted, which leaves exactly three rows.
        ASSERT_EQ(m_doc->GetVolume()->First(), kDbOk);
        ASSERT_EQ(rec.Read(), kDbOk);
        for (const char* name : {"Adams", "Baker", "Clark"}) {
            // Clear drops the values of the previous record before the next one is filled in.
            if (name[0] != 'A')
                rec.Clear();
            ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
            ASSERT_EQ(name[0] == 'A' ? rec.Modify() : rec.Insert(), kDbOk);
        }
        m_view = std::make_unique<BrowseView>(*m_doc, BrowserTools::Instance());
        ASSERT_TRUE(m_view->Create());
        m_view->resize(500, 300);
    }
    void TearDown() override
    {
        // The current hook outlives the fixture, so it is cleared here to keep it out of the next
        // test.
        ClearCurrentHook();
        // The view was built on a reference to the document, so it has to go first.
        m_view.reset();
        m_doc.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }
    CommandUI State(unsigned id)
    {
        CommandUI ui;
        ui.id = id;
        // A true result means that something on the route answered for the command; without that,
        // the state in ui would say nothing.
        EXPECT_TRUE(RouteUpdateCommand(ui, &m_view->Grid()));
        return ui;
    }
    bool Run(unsigned id) { return RouteCommand({id, 0, nullptr}, &m_view->Grid()); }

    std::unique_ptr<SampleDoc> m_doc;
    std::unique_ptr<BrowseView> m_view;
};

}  // namespace

TEST_F(LinkCommandsTest, SetHookAndLinkToHookAreOfferedByTheirRules)
{
    struct Case {
        const char* what;
        int createLinks;
        bool bHook;
        bool bSeveralSelected;
        bool bSetHook, bChecked, bLinkToHook;
    };
    const Case cases[] = {
        {"one row, no hook", 1, false, false, true, false, false},
        {"several rows, no hook", 1, false, true, false, false, false},
        {"several rows, a hook: Set Hook clears it", 1, true, true, true, true, true},
        {"one row, a hook", 1, true, false, true, true, true},
        {"links off, a hook", 0, true, false, false, true, false},
        {"links off, no hook", 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass sets the option, hook, selection and active row afresh, so the cases do not
        // depend on their order.
        SetCreateLinks(c.createLinks);
        ClearCurrentHook();
        m_view->Grid().ClearSelection();
        ASSERT_TRUE(m_view->Grid().SetActiveRow(0));
        if (c.bHook) {
            // This hook is a record of another table, so none of the selected rows is the hook
            // itself.
            LinkInfo hook;
            hook.tableFile = QStringLiteral("OTHER.DB");
            hook.uid = 77;
            SetCurrentHook(hook);
        }
        if (c.bSeveralSelected)
            m_view->Grid().SelectAll();
        const CommandUI setHook = State(BrowseView::kCmdSetHook);
        EXPECT_EQ(setHook.enabled, c.bSetHook);
        EXPECT_EQ(setHook.checked, c.bChecked);
        EXPECT_EQ(State(BrowseView::kCmdLinkToHook).enabled, c.bLinkToHook);
    }
}

TEST_F(LinkCommandsTest, TheRoutedCommandsLinkTheSelectionToTheHook)
{
    SetCreateLinks(1);
    RecordingMessageBoxes boxes;
    // The middle row becomes the hook. SelectAll later includes it again, so the link command has
    // to skip it.
    ASSERT_TRUE(m_view->Grid().SetActiveRow(1));
    ASSERT_TRUE(Run(BrowseView::kCmdSetHook));
    ASSERT_TRUE(AnyCurrentHook());
    const LinkInfo hook = GetCurrentHook();
    m_view->Grid().SelectAll();
    ASSERT_TRUE(Run(BrowseView::kCmdLinkToHook));
    EXPECT_EQ(LinksOfRecord(hook).size(), 2u);   // the two others, never the hook itself
    // Linking several rows gives one message in total, not one for each row.
    EXPECT_EQ(boxes.boxes.size(), 1);
    // Set Hook again clears it, whatever is selected.
    ASSERT_TRUE(Run(BrowseView::kCmdSetHook));
    EXPECT_FALSE(AnyCurrentHook());
}
