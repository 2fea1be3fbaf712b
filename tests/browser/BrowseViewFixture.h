#pragma once
// Browse views over sample tables for the tests of the view's commands and
// of grid printing: a data directory, the LAYOUT table, and views made on
// tables filled with the names given.
#include "BrowseViewsFixture.h"
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/view/BrowseView.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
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

class BrowseViewFixture : public BrowseViewsFixture<SampleDoc> {
protected:
    template <class View = BrowseView>
    View& MakeViewOn(std::unique_ptr<Volume> table, const QStringList& names)
    {
        m_docs.push_back(std::make_unique<SampleDoc>(std::move(table)));
        FillNames(*m_docs.back()->GetVolume(), names);
        auto view = std::make_unique<View>(*m_docs.back(), BrowserTools::Instance());
        View& ref = *view;
        m_views.push_back(std::move(view));
        EXPECT_TRUE(ref.Create());
        ref.resize(500, 300);
        return ref;
    }
    BrowseView& MakeView(const QStringList& names) { return MakeViewOn(std::make_unique<SampleTable>(), names); }
};
