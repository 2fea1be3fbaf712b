// The field list's "*" items for a layout's fields, dropping fields and
// columns between Edit Layout's lists, the header double click that sorts,
// and the font commands marking the layout changed.
#include "BrowseViewFixture.h"

#include "browser/layout/EditLayoutDlg.h"
#include "browser/layout/FieldListBox.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutRec.h"
#include "framework/base/ControlId.h"
#include "framework/stddialogs/FontDlg.h"

#include <QHeaderView>
#include <QListWidget>

namespace {

// Adds a way to read a list's texts to the browse view fixture. The tests work on real lists,
// dialogs and views, and imitate the user by calling Drop() with screen points, emitting the
// header's signal or routing commands.
class FieldListDropTest : public BrowseViewFixture {
protected:
    static QStringList Texts(const ListBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts << list.GetItemText(i);
        return texts;
    }
};

TEST_F(FieldListDropTest, ALayoutsFieldsComeFirstOnceWithAStar)
{
    BrowseView& view = MakeView();
    Volume& table = view.GetVolume();
    // City is given twice, and before Born, so the test can tell that a repeated field is listed
    // once and that the sorted list does not follow the layout's order.
    Layout layout = Layout::LayoutOfFields(table, {SampleTable::kCity, SampleTable::kBorn, SampleTable::kCity});
    QWidget dialog;
    auto* list = new QListWidget(&dialog);
    // Attach() finds the list in the dialog by this id, so it is set before the call; no control
    // has the id 1300 used at the end.
    SetControlId(list, 1657);
    list->setProperty("sorted", true);
    FieldListBox fields;
    ASSERT_TRUE(fields.Attach(&dialog, 1657, table, true, true, &layout, true));
    const QStringList texts = Texts(fields);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"*Born", "*City"}));
    EXPECT_EQ(texts.count(QStringLiteral("*City")), 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("City")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Born")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Name")));
    EXPECT_FALSE(texts.contains(QStringLiteral("_Uid")));
    EXPECT_EQ(fields.GetCurSel(), 0);
    // Without that list in the dialog nothing is attached.
    FieldListBox missing;
    EXPECT_FALSE(missing.Attach(&dialog, 1300, table, true, true, nullptr, true));
}

TEST_F(FieldListDropTest, FieldsDroppedOnColumnsGoAfterTheItemOrAtTheEnd)
{
    BrowseView& view = MakeView();
    // The dialog edits a stored layout, so one with three columns is saved first and then read
    // back into a LayoutRec.
    LayoutManager seed(GetLayoutVol());
    seed.Attach(view.GetVolume(), SampleTable::kViewType);
    Layout stored = Layout::LayoutOfFields(view.GetVolume(), {SampleTable::kName, SampleTable::kCity, SampleTable::kBorn});
    stored.SetName(QStringLiteral("Three"));
    stored.SetViewType(SampleTable::kViewType);
    ASSERT_TRUE(seed.SaveLayout(stored));
    // Read() below takes no key, so the layout has to be looked up by its uid first.
    ASSERT_TRUE(CheckLayoutExists(stored.GetUid(), SampleTable::kViewType));
    LayoutRec record(GetLayoutVol());
    ASSERT_EQ(record.Read(), kDbOk);
    EditLayoutDlg dialog(nullptr, view.GetVolume(), record, QString());
    dialog.Create();
    dialog.resize(600, 500);
    dialog.show();
    // The drops below use item rectangles and screen positions, so the dialog is shown and its
    // pending events handled to have the lists laid out.
    QCoreApplication::processEvents();
    ColumnListBox& columns = dialog.ColumnList();
    FieldListBox& fields = dialog.FieldList();
    const auto fieldsOf = [&columns] {
        std::vector<int> out;
        for (const ColumnInfo& c : columns.Columns())
            out.push_back(c.field);
        return out;
    };
    // Selects the field by its text, then drops it at the point, as if it had been dragged there.
    const auto dropOn = [&](QPoint screenPoint, const QString& field) {
        fields.SetCurSel(fields.FindString(field, true));
        fields.Drop(screenPoint);
    };
    // On the third column: after it.
    const QRect third = columns.GetItemRect(2);
    // The centre of item 2 is inside the third column, so Total becomes the fourth.
    dropOn(columns.List()->viewport()->mapToGlobal(third.center()), QStringLiteral("Total"));
    EXPECT_EQ(fieldsOf(), (std::vector<int>{SampleTable::kName, SampleTable::kCity, SampleTable::kBorn, SampleTable::kTotal}));
    // Below the last item: at the end.
    const QRect last = columns.GetItemRect(3);
    // 20 pixels below the bottom of the last item the point is on no column, and the field is
    // appended as the fifth.
    dropOn(columns.List()->viewport()->mapToGlobal(QPoint(last.center().x(), last.bottom() + 20)), QStringLiteral("Count"));
    EXPECT_EQ(fieldsOf().back(), SampleTable::kCount);
    EXPECT_EQ(fieldsOf().size(), 5u);
    // A column dragged onto the field list goes.
    columns.SetCurSel(0);
    // Column 0, Name, is the one selected and dropped: five columns become four and City moves to
    // the front.
    columns.Drop(fields.List()->viewport()->mapToGlobal(fields.GetItemRect(0).center()));
    EXPECT_EQ(fieldsOf().size(), 4u);
    EXPECT_EQ(fieldsOf().front(), SampleTable::kCity);
    // Cancel ends the dialog without an OK, so the dropped fields are not confirmed as the stored
    // layout.
    dialog.OnCancel();
}

TEST_F(FieldListDropTest, DoubleClickingAHeaderSortsBySelectedColumns)
{
    BrowseView& view = MakeView();
    view.Grid().ClearSelection();
    view.Grid().SelectColumn(1, GridBase::SelectMode::Replace);
    // The signal is emitted directly, in place of mouse events on the header. Column 1 is City,
    // which becomes the current index.
    emit view.Grid().horizontalHeader()->sectionDoubleClicked(1);
    EXPECT_EQ(view.GetVolume().GetCurrentIndex(), SampleTable::kCity);
}

TEST_F(FieldListDropTest, FontCommandsChangeTheLayoutOnlyOnOk)
{
    struct Case {
        unsigned command;
        bool bOK;
    };
    for (const Case c : {Case{BrowseView::kCmdFontsCells, false}, Case{BrowseView::kCmdFontsCells, true},
                         Case{BrowseView::kCmdFontsHeaders, true}}) {
        // A new view for each case, checked to start unchanged, so that the mark left by an
        // earlier OK cannot pass for this one's.
        BrowseView& view = MakeView();
        ASSERT_FALSE(view.Grid().GetLayout().IsChanged());
        bool bShown = false;
        const bool bOK = c.bOK;
        // Arranged before the command runs, since the command does not come back until its dialog
        // is closed.
        WhenShown<FontDlg>([bOK](FontDlg& dialog) {
            if (bOK)
                dialog.OnOK();
            else
                dialog.OnCancel();
        }, &bShown);
        EXPECT_TRUE(Run(view, c.command));
        EXPECT_TRUE(bShown);
        EXPECT_EQ(view.Grid().GetLayout().IsChanged(), c.bOK) << c.command;
        // The Save command follows the same mark: it is offered after OK and not after Cancel.
        EXPECT_EQ(Enabled(view, BrowseView::kCmdLayoutSave), c.bOK) << c.command;
    }
}

}  // namespace
