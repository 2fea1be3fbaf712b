#pragma once
// The common ground of the browse-view tests: a data directory with LAYOUT
// open, the documents and views a test made (closed before LAYOUT), and the
// routing of a view's commands and their states through its grid.
#include "DbFixture.h"

#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTarget.h"

#include <memory>
#include <vector>

template <class Doc>
class BrowseViewsFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
    }
    void TearDown() override
    {
        m_views.clear();
        m_docs.clear();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        LinksVol::CloseShared();
        DbFixture::TearDown();
    }

    static bool Enabled(BrowseView& view, unsigned id, bool* checked = nullptr)
    {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(RouteUpdateCommand(ui, &view.Grid()));
        EXPECT_TRUE(ui.handled) << id;
        if (checked)
            *checked = ui.checked;
        return ui.enabled;
    }
    static bool Run(BrowseView& view, unsigned id) { return RouteCommand({id, 0, nullptr}, &view.Grid()); }

    std::vector<std::unique_ptr<Doc>> m_docs;
    std::vector<std::unique_ptr<BrowseView>> m_views;
};
