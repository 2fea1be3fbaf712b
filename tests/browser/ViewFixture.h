#pragma once
// A browse view over the sample table with LAYOUT open: the fixture of the
// layout, column and sort command tests. Modal dialogs are answered by a
// handler run once the dialog is up.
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

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class SampleViewDoc final : public TableDoc {
public:
    SampleViewDoc() { EXPECT_TRUE(AttachVolume(std::make_unique<SampleTable>())); }
    std::uint16_t GetRecordType() override { return SampleTable::kViewType; }
};

class ViewFixture : public BrowseViewsFixture<SampleViewDoc> {
protected:
    // The sample table with one record per name (City the name reversed).
    BrowseView& MakeView(std::initializer_list<const char*> names = {"Adams", "Baker", "Clark"})
    {
        m_docs.push_back(std::make_unique<SampleViewDoc>());
        Volume& table = *m_docs.back()->GetVolume();
        Record& rec = table.GetRecord();
        EXPECT_EQ(table.First(), kDbOk);
        bool bFirst = true;
        for (const char* name : names) {
            if (bFirst)
                EXPECT_EQ(rec.Read(), kDbOk);
            else
                rec.Clear();
            QString city = QString::fromLatin1(name);
            std::reverse(city.begin(), city.end());
            EXPECT_EQ(rec.SetString(SampleTable::kName, name), kDbOk);
            EXPECT_EQ(rec.SetString(SampleTable::kCity, city), kDbOk);
            EXPECT_EQ(bFirst ? rec.Modify() : DbResult(rec.Insert()), kDbOk);
            bFirst = false;
        }
        m_views.push_back(std::make_unique<BrowseView>(*m_docs.back(), BrowserTools::Instance()));
        BrowseView& view = *m_views.back();
        EXPECT_TRUE(view.Create());
        view.resize(600, 300);
        return view;
    }
    SampleViewDoc& Doc() { return *m_docs.back(); }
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
};
