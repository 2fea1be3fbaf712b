#pragma once
// Browse views over sample tables for the tests of the view's commands and
// of grid printing: a data directory, the LAYOUT table, and views made on
// tables filled with the names given.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/BrowseView.h"
#include "browser/LayoutVol.h"
#include "browser/LinksVol.h"
#include "browser/TableDoc.h"
#include "browser/TableGrid.h"
#include "framework/base/CommandTarget.h"

#include <QStringList>

#include <memory>
#include <vector>

class SampleDoc final : public TableDoc {
public:
    explicit SampleDoc(std::unique_ptr<Volume> table) { EXPECT_TRUE(AttachVolume(std::move(table))); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
    QString GetRecordDescription(Record& record) override { return record.GetText(SampleTable::kName); }
};

// Names in the first field; the table's blank first record takes the first name.
inline void FillNames(Volume& table, const QStringList& names)
{
    Record& rec = table.GetRecord();
    ASSERT_EQ(table.First(), kDbOk);
    bool bFirst = true;
    for (const QString& name : names) {
        if (bFirst)
            ASSERT_EQ(rec.Read(), kDbOk);
        else
            rec.Clear();
        ASSERT_EQ(rec.SetString(1, name), kDbOk);
        ASSERT_EQ(bFirst ? rec.Modify() : rec.Insert(), kDbOk);
        bFirst = false;
    }
}

inline QStringList NumberedNames(const char* stem, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(i, 5, 10, QLatin1Char('0'));
    return names;
}

class BrowseViewFixture : public DbFixture {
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
    template <class View = BrowseView>
    View& MakeViewOn(std::unique_ptr<Volume> table, const QStringList& names)
    {
        m_docs.push_back(std::make_unique<SampleDoc>(std::move(table)));
        FillNames(*m_docs.back()->GetVolume(), names);
        auto view = std::make_unique<View>(*m_docs.back());
        View& ref = *view;
        m_views.push_back(std::move(view));
        EXPECT_TRUE(ref.Create());
        ref.resize(500, 300);
        return ref;
    }
    BrowseView& MakeView(const QStringList& names) { return MakeViewOn(std::make_unique<SampleTable>(), names); }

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

    std::vector<std::unique_ptr<SampleDoc>> m_docs;
    std::vector<std::unique_ptr<BrowseView>> m_views;
};
