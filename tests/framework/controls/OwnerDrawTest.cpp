// Owner-drawn lists and combos: the string-and-bitmap combo's items, the
// selection drawn as a frame while the list has no focus, and missing bitmaps.
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include "framework/base/ControlId.h"
#include "framework/dialogs/Dialog.h"
#include "framework/paint/GdiBitmap.h"
#include "framework/controls/OwnerDrawListBox.h"
#include "framework/controls/StrBitmapCombo.h"
#include "util/AbandonOperation.h"
#include "util/ResString.h"

#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Checks owner-drawn lists and combos through the values they answer and through pixels grabbed
// from a shown widget. Items carry just a number, and the wrapper turns it into text and bitmap
// when asked, so the tests add items with an empty text. Tests that look at pixels or scroll
// ranges show the dialog first and let pending events run after a change of focus or size, since
// painting and layout lag behind the calls.
constexpr CtrlSpec kControls[] = {
    {.id = 60, .kind = CtrlKind::DropList, .row = 0},
    {.id = 61, .kind = CtrlKind::List, .row = 1},
    {.id = 62, .kind = CtrlKind::Edit, .row = 2},
};
constexpr DialogTemplate kTemplate{.id = 4600, .controls = kControls};

// Makes the text from the item's number, so 7 reads "Item 7"; a test can work out the expected
// width from it.
class NamedList : public OwnerDrawListBox {
public:
    QString GetItemTextOf(std::uint32_t data) const override { return QStringLiteral("Item %1").arg(data); }
};

// Sixty wide letters, far more than the narrowed list can show, so the horizontal scroll range is
// put to use.
class LongNamedList : public OwnerDrawListBox {
public:
    QString GetItemTextOf(std::uint32_t data) const override { return QString(60, QLatin1Char('W')); }
};

} // namespace

TEST(StrBitmapComboTest, ShowsTheRunOfStringsWithTheirBitmapIds)
{
    Dialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    StrBitmapCombo combo;
    // A run of five ids starting at 14081: item i has text and bitmap 14081 + i.
    combo.Attach(&dialog, 60, 14081, 5);
    ASSERT_EQ(combo.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(combo.GetItemData(i), std::uint32_t(i));
        EXPECT_EQ(combo.GetItemTextOf(i), LoadResString(14081 + i));
        EXPECT_EQ(combo.GetBitmapId(i), 14081u + i);
    }
    // Past the end the text is empty, while the bitmap falls back to the first of the run, so
    // drawing has an id to use.
    EXPECT_EQ(combo.GetItemTextOf(5), QString());
    EXPECT_EQ(combo.GetBitmapId(9), 14081u);
    EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST(OwnerDrawListBoxTest, WithoutTheFocusTheSelectionIsAFrame)
{
    Dialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    dialog.resize(300, 300);
    ShowActive(&dialog);
    NamedList list;
    list.Attach(&dialog, 61, nullptr, 0, true);
    list.AddItem("", 7, true);
    QListWidget* widget = FindControlAs<QListWidget>(&dialog, 61);
    const QRect item = widget->visualItemRect(widget->item(0));
    // Near the right edge, beyond the short text, but three pixels in to miss the frame line: only
    // a filled selection colours this point.
    const QPoint probe(item.right() - 3, item.center().y());
    const QColor highlight = widget->palette().color(QPalette::Highlight);

    widget->setFocus();
    // The focus change is painted from the event loop; a grab before it could show the old state.
    QApplication::processEvents();
    EXPECT_EQ(widget->viewport()->grab().toImage().pixelColor(probe), highlight);

    // The edit control is in the template to take the focus away from the list.
    FindControl(&dialog, 62)->setFocus();
    QApplication::processEvents();
    EXPECT_NE(widget->viewport()->grab().toImage().pixelColor(probe), highlight);
}

TEST(OwnerDrawListBoxTest, ALongItemScrollsIntoViewWholeBesideItsBitmap)
{
    Dialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    dialog.resize(300, 300);
    ShowActive(&dialog);
    LongNamedList list;
    list.Attach(&dialog, 61, nullptr, 13935, true);
    list.AddItem("", 1, true);
    QListWidget* widget = FindControlAs<QListWidget>(&dialog, 61);
    // Narrowed only after the item was added, so the range must suit the new width as well.
    widget->resize(120, 100);
    QApplication::processEvents();
    const QRect item = widget->visualItemRect(widget->item(0));
    // Where the text ends, counted from the item's left edge: the offset that the bitmap and the
    // margin give the text, plus the width of the text itself.
    const int textEnd = list.GetTextRect(item).left() - item.left() + widget->fontMetrics().horizontalAdvance(list.GetItemTextOf(1));
    // Without a bitmap the text would start further left and the check below would prove too
    // little.
    ASSERT_GT(list.GetImageRect(item).width(), 0);
    // The largest scroll position plus the visible width is what can be reached in total; if it
    // were smaller than textEnd, the last letters could never be seen.
    EXPECT_GE(widget->horizontalScrollBar()->maximum() + widget->viewport()->width(), textEnd);
}

// Widths are kept for the whole program by font: each list still measures
// its items in its own font, whichever lists measured the same names before.
TEST(OwnerDrawListBoxTest, EachListMeasuresItsItemsInItsOwnFont)
{
    Dialog dialog(nullptr, kTemplate, true);
    dialog.Create();
    QListWidget* widget = FindControlAs<QListWidget>(&dialog, 61);
    FontDesc large = FontDesc::Default();
    // Sizes are in tenths of a point, so this is 24 points, large enough to give a clearly
    // different width.
    large.pointSize = 240;
    FontDesc bold = FontDesc::Default();
    bold.bold = true;
    struct Case {
        const char* name;
        const FontDesc* font;
    };
    // The list's own font and the large one come twice, the second time after other fonts measured
    // the same name. A width kept by name alone would then come back wrong.
    const Case cases[] = {{"the list's own", nullptr}, {"a large one", &large}, {"a bold one", &bold},
                          {"the list's own again", nullptr}, {"the large one again", &large}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamedList list;
        list.Attach(&dialog, 61, c.font, 0, false);
        // Without a font of its own the list draws in the widget's, so the expected width is taken
        // from that.
        const QFontMetrics metrics(c.font ? c.font->MakeFont(*widget) : widget->font());
        // Half an average character of space is added to the text's width.
        const int expected = metrics.averageCharWidth() / 2 + metrics.horizontalAdvance(list.GetItemTextOf(7));
        EXPECT_EQ(list.GetItemWidth(7), expected);
    }
}

TEST(GdiBitmapTest, AMissingBitmapIsReportedWithItsId)
{
    // Must exist before the bitmap is loaded: it takes the error text that would otherwise open a
    // message box and wait for the user.
    RecordingMessageBoxes boxes;
    // The constructor throws, so a bitmap object without a bitmap never comes into being.
    EXPECT_THROW(GdiBitmap bitmap(123), AbandonOperation);
    EXPECT_TRUE(boxes.LastText().startsWith("Error loading bitmap 123")) << qPrintable(boxes.LastText());
}
