// The Month view offscreen on a fixture calendar: stepping keeps the day the
// user chose, the cells paint the plan's items, and printed months read back
// from their PDF carry their dates and items on the right pages.
#include "CalendarFixture.h"
#include "PdfReadBack.h"

#include "framework/base/ControlId.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarPrintDlg.h"
#include "modules/calendar/views/CalendarPrinting.h"
#include "modules/calendar/views/MonthItemPopup.h"
#include "modules/calendar/views/MonthView.h"
#include "support/FakeProfile.h"
#include "support/GuiDriver.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives a MonthView with calls, keys and mouse presses and compares its date, popup, painted
// lines and printed pages with values worked out for the first months of 2024. Items go into the
// fixture's agenda before Make creates the view. The view's plan turns a date into a cell index,
// and its layout gives the rectangle under that same index, so the tests need no fixed pixel
// positions. Views are locals of the test bodies and therefore die before m_parent.
class MonthViewTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetCalendarInt(kCalShowCallBacks, 0);
    }
    // A failed Create is only recorded, so the caller still gets a view. The fixed size matters:
    // the cell rectangles and the number of lines that fit follow from it.
    std::unique_ptr<MonthView> Make(const Date& date)
    {
        auto view = std::make_unique<MonthView>();
        EXPECT_TRUE(view->Create(&m_parent, MonthView::kControlId, date, GetCalendarDayFont(), GetCalendarHeaderFont(),
                                 &Agenda()));
        view->resize(900, 700);
        return view;
    }
    QWidget m_parent;
};

TEST_F(MonthViewTest, SteppingThroughAShortMonthKeepsTheChosenDay)
{
    auto view = Make(Date(1, 31, 2024));
    struct Step {
        bool bNext;
        Date expected;
    };
    // February and April shorten the day to 29 and 30, yet March gets 31 back. Stepping on from
    // the shortened date instead would give 29 March.
    const Step steps[] = {
        {true, Date(2, 29, 2024)}, {true, Date(3, 31, 2024)}, {true, Date(4, 30, 2024)},
        {false, Date(3, 31, 2024)}, {false, Date(2, 29, 2024)}, {false, Date(1, 31, 2024)},
    };
    for (const Step& s : steps) {
        s.bNext ? view->GoNext() : view->GoPrevious();
        EXPECT_EQ(view->GetDate(), s.expected) << s.expected.FormatLong().toStdString();
    }
    // A day picked by the user is the new chosen day.
    view->GoToDate(Date(1, 15, 2024), true);
    // From the picked 15 January the step lands on 15 February; a remembered 31 would give the
    // 29th.
    view->GoNext();
    EXPECT_EQ(view->GetDate(), Date(2, 15, 2024));
    EXPECT_EQ(view->GetFirstDate(), Date(2, 1, 2024));
    // The end is taken from the month of the date passed in, not from the February on view: 2 May
    // gives 31 May.
    EXPECT_EQ(view->GetPeriodEnd(Date(5, 2, 2024), Date(3, 1, 2024)), Date(5, 31, 2024));
    EXPECT_EQ(view->GetViewKind(), CalendarViewKind::Month);
}

TEST_F(MonthViewTest, KeysMoveTheSelectionIntoTheNeighbourMonths)
{
    auto view = Make(Date(3, 31, 2024));
    ShowActive(view.get());
    SendKey(view.get(), Qt::Key_Right);
    EXPECT_EQ(view->GetDate(), Date(4, 1, 2024));   // a cell of the grid: still March shown
    EXPECT_EQ(view->GetFirstDate(), Date(3, 1, 2024));
    // End goes to the last cell of the grid. 31 March 2024 is a Sunday, so the last row runs to
    // Saturday 6 April.
    SendKey(view.get(), Qt::Key_End);
    EXPECT_EQ(view->GetDate(), Date(4, 6, 2024));
    SendKey(view.get(), Qt::Key_Down);               // past the grid: April comes up
    EXPECT_EQ(view->GetDate(), Date(4, 13, 2024));
    EXPECT_EQ(view->GetFirstDate(), Date(4, 1, 2024));
    // Home goes to the first cell of April's grid, not of the selected week, which would be 7
    // April. 1 April is a Monday, so Sunday 31 March leads the grid.
    SendKey(view.get(), Qt::Key_Home);
    EXPECT_EQ(view->GetDate(), Date(3, 31, 2024));
}

TEST_F(MonthViewTest, AClickOnADayWithItemsOpensItsListOverTheCell)
{
    const std::int32_t first = Add({.text = QStringLiteral("Dentist"), .date = Date(3, 14, 2024)});
    const std::int32_t second = Add({.text = QStringLiteral("Gym"), .date = Date(3, 14, 2024), .start = TimeOf(18),
                                     .end = TimeOf(19)});
    auto view = Make(Date(3, 1, 2024));
    view->show();
    ShowActive(&m_parent);
    const int cell = view->Plan().CellOfDate(Date(3, 14, 2024));
    const QRect r = view->Layout().cells[cell];
    SendMouse(view.get(), QEvent::MouseButtonPress, r.center());
    ASSERT_TRUE(view->IsPopupShown());
    EXPECT_EQ(view->GetDate(), Date(3, 14, 2024));
    // An overlap is enough: the list may reach beyond its cell.
    EXPECT_TRUE(r.intersects(view->Popup().geometry()));
    // The last argument chooses between the selected day and the month alone; the check with false
    // below still passes a selected date.
    EXPECT_EQ(MonthTitle(Date(3, 1, 2024), view->GetDate(), true), QStringLiteral("March 14, 2024"));
    // Either uid will do, as the test does not fix which of the day's two items is selected first.
    const std::uint32_t uid = view->GetSelectedUid(false);
    EXPECT_TRUE(uid == static_cast<std::uint32_t>(first) || uid == static_cast<std::uint32_t>(second));
    // A day without items closes it: nothing is selected any more.
    SendMouse(view.get(), QEvent::MouseButtonPress, view->Layout().cells[cell + 1].center());
    EXPECT_FALSE(view->IsPopupShown());
    EXPECT_EQ(view->GetSelectedUid(false), 0u);
    EXPECT_EQ(MonthTitle(Date(3, 1, 2024), view->GetDate(), false), QStringLiteral("March 2024"));
}

TEST_F(MonthViewTest, ACellPaintsThePlansItemsAsFarAsTheyFit)
{
    for (int i = 0; i < 12; ++i)
        Add({.text = QStringLiteral("Item %1").arg(i), .date = Date(3, 14, 2024), .start = TimeOf(8 + i),
             .end = TimeOf(9 + i)});
    Add({.text = QStringLiteral("Only one"), .date = Date(3, 20, 2024)});
    auto view = Make(Date(3, 1, 2024));
    const MonthPlan& plan = view->Plan();
    const int busy = plan.CellOfDate(Date(3, 14, 2024));
    // The plan keeps all twelve items however few fit, so any cut comes from the drawing.
    ASSERT_EQ(plan.Items(busy).size(), 12u);
    // Painted on an image of the view's size: the busy cell shows the lines
    // its height holds, the quiet one its single item.
    QImage image(view->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    MonthPicture picture;
    // The picture holds a bare pointer into the view's plan, so the view has to outlive it.
    picture.plan = &plan;
    picture.layout = view->Layout();
    picture.shownMonth = Date(3, 1, 2024);
    picture.fonts = {view->GetEntryFont(), view->GetLabelFont()};
    picture.gap = 4;
    // Set before the metrics below are taken, as they read the painter's font; both use the image
    // as their device.
    painter.setFont(picture.fonts.entry.MakeFont(image));
    const QFontMetrics fm(painter.font(), &image);
    // Integer arithmetic: a font height of 16 without leading stays 16 (816 / 50), and only from
    // 50 pixels is a pixel added.
    const int step = (fm.height() + fm.leading()) * 51 / 50;
    // With a cell height of 110 and a step of 15 this is 102 / 15 - 1 = 5: six items are expected
    // on screen, where one more line is drawn, and five on paper. The expectations clamp the count
    // between 0 and the twelve items.
    const int fits = (view->Layout().cellHeight - 8) / step - 1;
    EXPECT_EQ(DrawMonthCellItems(painter, picture, busy), std::min(12, std::max(fits + 1, 0)));
    EXPECT_EQ(DrawMonthCellItems(painter, picture, plan.CellOfDate(Date(3, 20, 2024))), 1);
    picture.bPrinting = true;   // on paper only whole lines
    EXPECT_EQ(DrawMonthCellItems(painter, picture, busy), std::min(12, std::max(fits, 0)));
}

TEST_F(MonthViewTest, PrintedMonthsReadBackOnTheirPages)
{
    WritePageSize(QStringLiteral("Wide"), 1100, 850);
    SetDefaultPageSizeName(QStringLiteral("Wide"));
    Add({.text = QStringLiteral("Dentist"), .date = Date(3, 14, 2024)});
    Add({.text = QStringLiteral("Taxes due"), .date = Date(4, 15, 2024)});
    auto view = Make(Date(3, 15, 2024));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("months.pdf"));
    ASSERT_TRUE(PrintCalendarRange(*view, Date(3, 1, 2024), Date(5, 31, 2024), {.pdfPath = path}));
    EXPECT_EQ(view->GetDate(), Date(3, 15, 2024));   // back where it was
    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("March 2024")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Dentist")));
    // 15 April lies beyond March's grid, which ends on 6 April, so the item may not show up among
    // the neighbour days either.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Taxes due")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("April 2024")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Taxes due")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("May 2024")));
    const QSizeF size = PdfPageSize(path);
    // 1100 by 850 hundredths of an inch at 72 points to the inch: 11 * 72 = 792 and 8.5 * 72 =
    // 612.
    EXPECT_NEAR(size.width(), 792, 1);
    EXPECT_NEAR(size.height(), 612, 1);
    // Blank forms: the grid without the items.
    ASSERT_TRUE(PrintCalendarPeriod(*view, {.bBlankForms = true, .pdfPath = path}));
    // The second job wrote to the same path. It prints the view's own period, so the single March
    // page relies on the range print having put the date back.
    const QStringList blank = PdfPages(path);
    ASSERT_EQ(blank.size(), 1);
    EXPECT_TRUE(blank[0].contains(QStringLiteral("March 2024")));
    EXPECT_FALSE(blank[0].contains(QStringLiteral("Dentist")));
}

TEST_F(MonthViewTest, ThePrintDialogWidensTheRangeToWholeMonths)
{
    auto view = Make(Date(3, 15, 2024));
    CalendarPrintDlg dlg(nullptr, *view);
    dlg.Create();
    EXPECT_EQ(dlg.m_from, Date(3, 1, 2024));
    EXPECT_EQ(dlg.m_to, Date(3, 31, 2024));
    auto* from = FindControlAs<QComboBox>(&dlg, CalendarPrintDlg::kIdFrom);
    auto* to = FindControlAs<QComboBox>(&dlg, CalendarPrintDlg::kIdTo);
    ASSERT_TRUE(from && to);
    from->setEditText(Date(3, 15, 2024).FormatShort());
    to->setEditText(Date(5, 2, 2024).FormatShort());
    // Takes the typed texts, widens both ends and writes the result back: 2 May becomes 31 May in
    // the member and in the box.
    dlg.NormaliseRange();
    EXPECT_EQ(dlg.m_from, Date(3, 1, 2024));
    EXPECT_EQ(dlg.m_to, Date(5, 31, 2024));
    EXPECT_EQ(to->currentText(), Date(5, 31, 2024).FormatShort());
    // An end before the start keeps the dialog open.
    RecordingMessageBoxes boxes;
    // Even widened to 29 February, this end lies before the March start.
    to->setEditText(Date(2, 2, 2024).FormatShort());
    dlg.OnOK();
    // A QDialog that was never finished also reports Rejected, so the message text is what proves
    // that OnOK reached the check.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Ending date must be greater than start date."));
}

} // namespace
