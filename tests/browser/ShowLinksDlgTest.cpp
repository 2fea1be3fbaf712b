// The Show Links dialog: rows newest first with whole paths and notes rows,
// the count, the history captions, an empty list told and closed, Go To.
#include "browser/links/ShowLinksDlg.h"
#include "framework/base/ControlId.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Date.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// A non-empty notes argument fills extraText, which the list shows as a further row under the
// link. Left out, the link takes one row.
LinkInfo Link(const char* description, const Date& date, const char* table, std::int32_t uid,
              const char* notes = "")
{
    LinkInfo link;
    link.description = QString::fromUtf8(description);
    link.date = date;
    link.tableFile = QString::fromUtf8(table);
    link.uid = uid;
    link.extraText = QString::fromUtf8(notes);
    return link;
}

LinkInfo Owner()
{
    LinkInfo owner;
    owner.description = QStringLiteral("Jane");
    owner.uid = 1;
    return owner;
}

TEST(ShowLinksDlgTest, RowsNewestFirstWithWholePathsAndTheCount)
{
    LinksList links;
    // The older link is added first on purpose, so the order seen in the list must come from the
    // dates and not from the calls to AddRow.
    links.AddRow(Link("old call", Date(1, 3, 2024), "/data/one/PHONE", 10), 100);
    links.AddRow(Link("new letter", Date(5, 6, 2025), "/data/two/DOCS", 11, "sent twice"), 101);
    ShowLinksDlg dlg(nullptr, Owner(), std::move(links), true);
    // The dialog counts as open from its construction, before Create has built the window.
    EXPECT_TRUE(ShowLinksDlg::IsShowLinksDlgOpen());
    dlg.Create();
    auto* list = FindControlAs<QListWidget>(&dlg, ShowLinksDlg::kIdGrid);
    ASSERT_NE(list, nullptr);
    // Two links make three rows, because the letter brings its notes row. The count label below
    // still says 2: it counts links, not rows.
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().contains("new letter"));
    EXPECT_TRUE(list->item(0)->text().endsWith("/data/two/DOCS")) << list->item(0)->text().toStdString();
    EXPECT_EQ(list->item(1)->text().trimmed(), "sent twice");
    EXPECT_TRUE(list->item(2)->text().endsWith("/data/one/PHONE"));
    EXPECT_EQ(FindControlAs<QLabel>(&dlg, ShowLinksDlg::kIdCount)->text(), "2 link(s) found");
    EXPECT_EQ(dlg.windowTitle(), "Show Links for Jane");

    // Row 2 is the old call, since the notes row at 1 counts as a row. Go To must map it back to
    // the link with uid 10.
    list->setCurrentRow(2);
    dlg.OnCommand({ShowLinksDlg::kIdGoTo, 0, nullptr});
    EXPECT_TRUE(dlg.IsChosen());
    EXPECT_EQ(dlg.GetRecord().uid, 10);
}

TEST(ShowLinksDlgTest, AnEmptyListIsToldInEitherView)
{
    struct Case {
        bool bLinks;
        const char* text;
    };
    const Case cases[] = {
        {true, "There is no link defined for \"Jane\"."},
        {false, "There is no history item for \"Jane\"."},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so a size of 1 means that this dialog alone gave one
        // message.
        RecordingMessageBoxes boxes;
        ShowLinksDlg dlg(nullptr, Owner(), LinksList(), c.bLinks);
        dlg.Create();
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_FALSE(dlg.IsChosen());
    }
    // Each dialog was destroyed at the end of its pass, which takes back the open state set by its
    // constructor.
    EXPECT_FALSE(ShowLinksDlg::IsShowLinksDlgOpen());
}

TEST(ShowLinksDlgTest, TheHistoryViewHasItsOwnCaption)
{
    LinksList links;
    links.AddRow(Link("call", Date(1, 3, 2024), "/data/PHONE", 10), 100);
    ShowLinksDlg dlg(nullptr, Owner(), std::move(links), false);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "Show History for Jane");
}

}  // namespace
