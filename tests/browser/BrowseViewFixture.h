#pragma once
// The one fixture of the browse-view tests: a data directory with LAYOUT
// open; views made over sample tables filled with the names given (City the
// name reversed), closed before LAYOUT; a view's commands and their states
// routed through its grid; modal dialogs answered by a handler run once the
// dialog is up.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/commands/BrowserTools.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "browser/view/BrowseView.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTarget.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class SampleDoc final : public TableDoc {
public:
    explicit SampleDoc(std::unique_ptr<Volume> table = std::make_unique<SampleTable>())
    {
        EXPECT_TRUE(AttachVolume(std::move(table)));
    }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
    QString GetRecordDescription(Record& record) override { return record.GetText(SampleTable::kName); }
};

// Names in the first field (and, in a sample table, City the name reversed);
// the table's blank first record takes the first name.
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
        QString city = name;
        std::reverse(city.begin(), city.end());
        ASSERT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
        if (dynamic_cast<SampleTable*>(&table)) {
            ASSERT_EQ(rec.SetString(SampleTable::kCity, city), kDbOk);
        }
        ASSERT_EQ(bFirst ? rec.Modify() : DbResult(rec.Insert()), kDbOk);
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
        auto view = std::make_unique<View>(*m_docs.back(), BrowserTools::Instance());
        View& ref = *view;
        m_views.push_back(std::move(view));
        EXPECT_TRUE(ref.Create());
        ref.resize(600, 300);
        return ref;
    }
    BrowseView& MakeView(const QStringList& names = {QStringLiteral("Adams"), QStringLiteral("Baker"),
                                                     QStringLiteral("Clark")})
    {
        return MakeViewOn(std::make_unique<SampleTable>(), names);
    }
    SampleDoc& Doc() { return *m_docs.back(); }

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

    // Runs the handler on the modal dialog of type T once it is shown.
    template <class T>
    static void WhenShown(std::function<void(T&)> handler, bool* bShown = nullptr)
    {
        QTimer::singleShot(0, [handler, bShown] {
            auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (bShown)
                *bShown = true;
            handler(*dialog);
        });
    }
    // The grid's layout columns as field numbers.
    static std::vector<int> Fields(BrowseView& view)
    {
        std::vector<int> fields;
        for (const ColumnInfo& c : view.Grid().GetLayout().Columns())
            fields.push_back(c.field);
        return fields;
    }

    std::vector<std::unique_ptr<SampleDoc>> m_docs;
    std::vector<std::unique_ptr<BrowseView>> m_views;
};
