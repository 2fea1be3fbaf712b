// The Day view offscreen: its layout at two fonts, the first paint showing
// every activity of the day (the painted boxes held against the plan) at two
// device pixel ratios, typing into selected rows, the in-place editor
// accepting and cancelling, an edit of an activity another process deleted,
// the small months moving the day, the short title, Tab between the panes,
// the splitter between the untimed list and the grid, the grid's row
// selection by mouse and keys, the day's title drawn as a plain title bar
// draws it and the time labels after a change of the time format.
#include "CalendarFixture.h"

#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/ViewTitleBar.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayItemList.h"
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/DayTitleBar.h"
#include "modules/calendar/views/ItemEditPane.h"
#include "modules/calendar/views/MiniMonth.h"
#include "modules/calendar/views/PopupItemList.h"
#include "platform/dbengine/DbSession.h"
#include "support/GuiDriver.h"
#include "util/ChildProcess.h"
#include "util/IntlSettings.h"

#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <iostream>

namespace {

// Keys of the environment through which the test below that deletes an activity in a second
// process tells that process what to delete. The parent fills in the table's name and the uid, and
// DayPageChild reads both back, so the two sides must go on using the same constants.
constexpr const char* kChildTableVar = "TESSARY_AGENDA_TABLE";
constexpr const char* kChildUidVar = "TESSARY_AGENDA_UID";

// A test's page is a local that is created on m_window and held by a unique_ptr. It is destroyed
// when the test body ends, before the fixture's window, and that order has to stay: a window
// destroyed first would delete its children itself and the unique_ptr would delete the page a
// second time.
class DayPageTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetCalendarInt(kCalReminderForNewEvents, 0);
        // Slice 1 gives rows of half an hour, and the expected times in this fixture count on it:
        // two rows selected from 10:00 end at 11:00, and an activity from 9:00 to 9:30 fills one
        // row.
        SetCalendarInt(kCalDaySlice, 1);
    }
    // The activities a test wants on the first paint have to be added before this call. Anything
    // added later needs a reload to be certain to show.
    std::unique_ptr<DayPage> MakePage(bool bMonths = true, int pointSize = 80)
    {
        auto page = std::make_unique<DayPage>();
        FontDesc entry;
        entry.pointSize = pointSize;
        FontDesc label = GetCalendarHeaderFont();
        // EXPECT and not ASSERT, because a googletest ASSERT can only stand in a function
        // returning void. A failed Create is therefore reported, but the page is still handed to
        // the test.
        EXPECT_TRUE(page->Create(&m_window, DayPage::kMonthId - 15, m_day, entry, label, &Agenda(), bMonths, false));
        page->setGeometry(0, 0, 640, 480);
        // Qt gives keyboard focus only within an active window, so the tests that ask hasFocus()
        // depend on the window being shown here, before the page.
        ShowActive(&m_window);
        page->show();
        // Lets the posted show, resize and layout events run, so that the geometry a test reads
        // right after the call is settled.
        QApplication::processEvents();
        return page;
    }
    // Null when the editor's widget is not a QLineEdit. The callers edit an activity of a single
    // row; the test that types over two rows gets a multi-line editor and talks to EditWidget()
    // directly instead.
    QLineEdit* EditorLine(DayPage& page)
    {
        return qobject_cast<QLineEdit*>(page.GetDayGrid()->Editor().EditWidget());
    }

    const Date m_day = Date(3, 18, 2024);
    QWidget m_window;
};

TEST_F(DayPageTest, TheBuilderMakesTheDayViewOnTheDateAndOnlyTheKindsThatExist)
{
    m_window.resize(640, 480);
    std::unique_ptr<CalendarWnd> day = CreateCalendarSubView(CalendarViewKind::Day, &m_window, m_day, &Agenda());
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetViewKind(), CalendarViewKind::Day);
    EXPECT_EQ(day->GetDate(), m_day);
    EXPECT_EQ(day->GetNextPeriodDate(), m_day + 1);
    // The period of a day view is one day, so the end is the date passed first, three days on, and
    // not something derived from the second date.
    EXPECT_EQ(day->GetPeriodEnd(m_day + 3, m_day), m_day + 3);
    EXPECT_FALSE(day->GoToDate(m_day, true));   // the day already shown
    EXPECT_TRUE(day->GoToDate(m_day + 2, true));
    // From March 20, where the GoToDate above left the view, one step back is March 19, not the
    // day the view was created on.
    day->GoPrevious();
    EXPECT_EQ(day->GetDate(), m_day + 1);
    // Without an agenda the builder returns null rather than a view with nothing in it, so a
    // caller has to check the result.
    EXPECT_EQ(CreateCalendarSubView(CalendarViewKind::Day, &m_window, m_day, nullptr), nullptr);
}

TEST_F(DayPageTest, TheLayoutFollowsTheFontAndTheUntimedItems)
{
    for (int pointSize : {80, 160}) {
        std::unique_ptr<DayPage> page = MakePage(true, pointSize);
        DayGrid& grid = *page->GetDayGrid();
        const QRect title = page->TitleBar().geometry();
        // No untimed items: the grid starts 6 pixels below the title bar.
        EXPECT_EQ(grid.geometry().top(), title.bottom() + 1 + DayPage::kSplitterBand) << pointSize;
        // The bound is the calendar's day font, not the entry font given to MakePage: a row must
        // hold a line of that font even when the entries are small.
        EXPECT_GE(grid.RowHeight(), QFontMetrics(GetCalendarDayFont().MakeFont(grid)).height()) << pointSize;
        // The small months stand right of the day column, one below the other.
        MiniMonth* prev = page->SmallMonth(0);
        MiniMonth* next = page->SmallMonth(2);
        ASSERT_NE(prev, nullptr);
        EXPECT_GT(prev->geometry().left(), grid.geometry().right());
        EXPECT_GT(next->geometry().top(), page->SmallMonth(1)->geometry().bottom());
        // Index 0 is the month before the page's date, 1 its own month and 2 the month after, so
        // March 18 has February and April around it.
        EXPECT_EQ(prev->GetDate().GetMonth(), 2);
        EXPECT_EQ(next->GetDate().GetMonth(), 4);
    }
    // Each page is a temporary that dies at the end of the lambda's return statement, so the two
    // sizes are measured one after the other and never share the window.
    const int big = [&] { return MakePage(true, 160)->GetDayGrid()->RowHeight(); }();
    const int small = [&] { return MakePage(true, 80)->GetDayGrid()->RowHeight(); }();
    EXPECT_GT(big, small);

    // Twelve untimed items on a short page: the list takes a quarter of the height left.
    for (int i = 0; i < 12; ++i)
        Add({.text = QStringLiteral("Item %1").arg(i), .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    std::unique_ptr<DayPage> page = MakePage();
    page->setGeometry(0, 0, 640, 300);
    QApplication::processEvents();
    const QRect title = page->TitleBar().geometry();
    EXPECT_EQ(page->UntimedList().Count(), 12);
    // QRect::bottom() is the last row of pixels inside the title, so one more is taken off to get
    // the height left below it. With a title 20 pixels high, bottom() is 19 and the list gets (300
    // - 19 - 1) / 4 = 70 pixels. Twelve rows would need more than the quarter, which is why the
    // limit shows here.
    EXPECT_EQ(page->UntimedList().height(), (300 - title.bottom() - 1) / 4);
    EXPECT_EQ(page->GetDayGrid()->geometry().top(), page->UntimedList().geometry().bottom() + 1 + DayPage::kSplitterBand);
}

// The paint events a widget receives, with the region each asked for.
class PaintRecorder : public QObject {
public:
    // Holds a reference and takes the filter off again in its destructor, so a recorder must not
    // outlive its widget. The test declares its recorders after the page, and they go first.
    // Regions add up for as long as the recorder lives, in the coordinates of the watched widget.
    explicit PaintRecorder(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~PaintRecorder() override { m_widget.removeEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the widget still paints as usual. True would swallow the
        // paint and change what is being observed.
        return false;
    }

private:
    QWidget& m_widget;
};

TEST_F(DayPageTest, AReloadRepaintsThePageWhereItsBandMovedAndLeavesTheRestAsPainted)
{
    // The list needs one row from the start, so that the first case can show it keeping its place
    // and the second can show it growing.
    Add({.text = QStringLiteral("Untimed"), .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    std::unique_ptr<DayPage> page = MakePage();
    // Paints still due from showing the page happen here, before a recorder exists. Otherwise they
    // would be counted as caused by the reload.
    m_window.repaint();   // everything painted once
    struct Case { const char* what; Activity added; bool bBandMoves; };
    // The cases build on each other: the second runs on a day that already holds the timed
    // activity of the first. The flag tells whether the reload should shift the splitter's band,
    // which only another row in the untimed list does.
    const Case cases[] = {
        {"a timed activity: the list keeps its rows", {.text = QStringLiteral("Timed"), .date = m_day}, false},
        {"an untimed one: the band moves down a row",
         {.text = QStringLiteral("Untimed too"), .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)}, true},
    };
    for (const Case& k : cases) {
        const QRect bandBefore = page->SplitterBand();
        Add(k.added);
        // New recorders for each case, so the regions of one reload cannot leak into the checks of
        // the next.
        PaintRecorder pagePaints(*page);
        PaintRecorder gridPaints(*page->GetDayGrid()->viewport());
        ASSERT_NE(page->SmallMonth(0), nullptr);
        PaintRecorder monthPaints(*page->SmallMonth(0));
        page->Reload();
        // The list's relayout, then what the window's update paints.
        QApplication::sendPostedEvents();
        // Sending the update request makes the window paint its dirty regions at once instead of
        // at some later turn of the event loop. It comes after the posted events, because the
        // relayout among them marks further regions dirty.
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(&m_window, &request);
        EXPECT_EQ(page->SplitterBand() != bandBefore, k.bBandMoves) << k.what;
        EXPECT_FALSE(gridPaints.painted.isEmpty()) << k.what;   // the new activity shows
        if (k.bBandMoves) {
            // The page's paint region and the geometry of its children are both in page
            // coordinates, so they can be compared without mapping.
            EXPECT_TRUE(pagePaints.painted.contains(page->SplitterBand())) << k.what;
        } else {
            // Only beneath the list and the grid that drew again: not the
            // title, the band or the small months.
            EXPECT_FALSE(pagePaints.painted.intersects(page->SplitterBand())) << k.what;
            EXPECT_FALSE(pagePaints.painted.intersects(page->TitleBar().geometry())) << k.what;
            EXPECT_TRUE(monthPaints.painted.isEmpty()) << k.what;
        }
    }
}

TEST_F(DayPageTest, TheFirstPaintShowsEveryActivityOfTheDayAtEitherPixelRatio)
{
    const std::int32_t a = Add({.text = "Standup", .date = m_day, .start = TimeOf(9), .end = TimeOf(9, 30)});
    const std::int32_t b = Add({.text = "Review", .date = m_day, .start = TimeOf(10), .end = TimeOf(11, 30)});
    const std::int32_t c = Add({.text = "Late call", .date = m_day, .start = TimeOf(23, 50), .end = Time(Time::kEndOfDay)});
    std::unique_ptr<DayPage> page = MakePage();
    DayGrid& grid = *page->GetDayGrid();
    for (qreal ratio : {1.0, 2.0}) {
        for (std::int32_t uid : {a, b, c}) {
            // FindUid makes the activity the plan's current one, and Current() then reads that.
            // The entry is copied, so later searches in the plan do not change it.
            ASSERT_TRUE(page->Plan().FindUid(static_cast<std::uint32_t>(uid)));
            const DayEntry entry = page->Plan().Current();
            const int row = grid.Geometry().RowOfSlot(entry.startSlot);
            ASSERT_GE(row, 0) << uid;
            // Brings the activity's row into the viewport. Late call is at the end of the day and
            // would otherwise lie far below what the image shows.
            grid.SetTopRow(row);
            QImage image(grid.viewport()->size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            // Black beforehand, so a white pixel at the probe can only come from the grid's own
            // painting.
            image.fill(Qt::black);
            grid.viewport()->render(&image);
            // The box is white where no text or picture falls: its right end.
            const QRect box = grid.Geometry().EntryBox(entry);
            ASSERT_FALSE(box.isEmpty()) << uid;
            // Boxes are measured in logical pixels but pixelColor takes device pixels, hence the
            // factor. A box whose right edge is at 400 is probed at 397, which is device column
            // 794 at ratio 2.
            const QPoint probe(qRound((box.right() - 3) * ratio), qRound((box.top() + box.height() / 2) * ratio));
            EXPECT_EQ(image.pixelColor(probe), QColor(Qt::white)) << uid << " at ratio " << ratio;
            // Next to it, the empty row below the box has the hours' colour, not white.
            if (entry.slotCount == 1 && row + 1 < grid.RowCount() && !page->Plan().HitTest(entry.startSlot + 50, 0)) {
                // Half a row under the box's foot is the middle of the next row. Only Standup gets
                // here: Review covers three half hours, and Late call has no row after it.
                const QPoint below(probe.x(), qRound((box.bottom() + grid.RowHeight() / 2 + 1) * ratio));
                EXPECT_NE(image.pixelColor(below), QColor(Qt::white)) << uid;
            }
        }
    }
}

// The grid and the untimed list paint every pixel they show themselves (no
// background is filled under them): painted over any picture, each comes
// out the same, scrolled to the first rows or to the day's end, with rows
// selected, boxes that overlap, a box on the last row and a list shorter
// than its pane.
TEST_F(DayPageTest, TheGridAndTheUntimedListPaintEveryPixelWhateverLayUnderThem)
{
    Add({.text = "Standup", .date = m_day, .start = TimeOf(9), .end = TimeOf(9, 30)});
    Add({.text = "Review", .date = m_day, .start = TimeOf(9, 15), .end = TimeOf(11, 30)});
    Add({.text = "Late call", .date = m_day, .start = TimeOf(23, 50), .end = Time(Time::kEndOfDay)});
    Add({.text = "Untimed", .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    std::unique_ptr<DayPage> page = MakePage();
    DayGrid& grid = *page->GetDayGrid();
    // Renders a widget over a given colour. A pixel the widget fails to paint keeps that colour,
    // so two renderings over different colours differ exactly there, and no expected picture has
    // to be stored.
    const auto pictureOver = [](QWidget& widget, QColor under, qreal ratio) {
        QImage image(widget.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(under);
        widget.render(&image);
        return image;
    };
    struct Case { const char* what; int topRow; int selFirst; int selLast; };
    const int lastRow = grid.RowCount() - 1;
    const Case cases[] = {
        {"the first rows", 0, -1, -1},
        {"the morning, rows selected", grid.Geometry().RowOfSlot(800), grid.Geometry().RowOfSlot(900),
         grid.Geometry().RowOfSlot(1000)},
        {"the day's end, its last row selected", lastRow, lastRow, lastRow},
    };
    for (const Case& k : cases) {
        // Scrolling and selection are set for each case, including clearing the selection, because
        // the same grid carries its state from one case to the next.
        grid.SetTopRow(k.topRow);
        if (k.selFirst >= 0)
            grid.SelectRows(k.selFirst, k.selLast);
        else
            grid.ClearSelection();
        for (qreal ratio : {1.0, 2.0}) {
            EXPECT_TRUE(pictureOver(*grid.viewport(), Qt::magenta, ratio) == pictureOver(*grid.viewport(), Qt::white, ratio))
                << k.what << " at ratio " << ratio;
        }
    }
    DayItemList& list = page->UntimedList();
    ASSERT_TRUE(list.isVisible());
    list.resize(list.width(), list.height() + 3 * list.RowHeight());   // room below its one row
    // Guards the test itself: without free room under the last row the comparison below would pass
    // and say nothing about the empty part of the pane.
    ASSERT_LT(list.Count() * list.RowHeight(), list.viewport()->height());
    for (qreal ratio : {1.0, 2.0})
        EXPECT_TRUE(pictureOver(*list.viewport(), Qt::magenta, ratio) == pictureOver(*list.viewport(), Qt::white, ratio))
            << "at ratio " << ratio;
}

TEST_F(DayPageTest, TypingOnSelectedRowsMakesAnActivityOverThem)
{
    std::unique_ptr<DayPage> page = MakePage();
    DayGrid& grid = *page->GetDayGrid();
    const int row = grid.Geometry().RowOfSlot(1000);
    grid.SelectRows(row, row + 1);
    grid.setFocus();
    // The key goes to the grid, which opens the editor and puts the letter in as its first
    // character. From then on the text goes to the editor's own widget.
    SendKey(&grid, Qt::Key_L, Qt::NoModifier, QStringLiteral("L"));
    ASSERT_TRUE(grid.IsEditorShown());
    QWidget* edit = grid.Editor().EditWidget();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(grid.Editor().IsMultiLine());   // two rows
    EXPECT_EQ(grid.Editor().GetText(), QStringLiteral("L"));
    TypeText(edit, QStringLiteral("unch"));
    // Return accepts the text even though this editor has several lines; it does not start a new
    // one.
    SendKey(edit, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditorShown());
    // ASSERT, since the line below takes the first entry and would read past the end of an empty
    // plan. The entry is a reference into the plan, so it must not be used after another reload.
    ASSERT_EQ(page->Plan().Entries().size(), 1u);   // reloaded by the notice
    const DayEntry& entry = page->Plan().Entries()[0];
    EXPECT_EQ(entry.text, QStringLiteral("Lunch"));
    EXPECT_EQ(entry.start, TimeOf(10));
    EXPECT_EQ(entry.end, TimeOf(11));
}

TEST_F(DayPageTest, EscKeepsTheStoredTextAndClickingElsewhereWritesTheEdit)
{
    const std::int32_t uid = Add({.text = "Standup", .date = m_day, .start = TimeOf(9), .end = TimeOf(9, 30)});
    std::unique_ptr<DayPage> page = MakePage();
    DayGrid& grid = *page->GetDayGrid();
    // EditCurrent opens whatever the plan's current activity is, so FindUid has to come right
    // before it. The pair is repeated for each edit below, as a stored change makes the page read
    // its plan again.
    ASSERT_TRUE(page->Plan().FindUid(static_cast<std::uint32_t>(uid)));
    ASSERT_TRUE(grid.EditCurrent());
    QLineEdit* line = EditorLine(*page);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Standup"));
    line->setText(QStringLiteral("Changed"));
    SendKey(line, Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditorShown());
    AgendaRec rec(Agenda());
    // Read from the table and not from the plan, so the check covers what was stored and not
    // merely what the page shows.
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Standup"));

    ASSERT_TRUE(page->Plan().FindUid(static_cast<std::uint32_t>(uid)));
    ASSERT_TRUE(grid.EditCurrent());
    EditorLine(*page)->setText(QStringLiteral("Changed"));
    // The row at 15:00 is well away from the activity at 9:00, so the click lands on neither the
    // editor nor a box.
    const QPoint elsewhere = grid.Geometry().RowRect(grid.Geometry().RowOfSlot(1500)).center();
    SendMouse(grid.viewport(), QEvent::MouseButtonPress, elsewhere);
    SendMouse(grid.viewport(), QEvent::MouseButtonRelease, elsewhere);
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Changed"));

    // An emptied text neither saves nor deletes.
    ASSERT_TRUE(page->Plan().FindUid(static_cast<std::uint32_t>(uid)));
    ASSERT_TRUE(grid.EditCurrent());
    EditorLine(*page)->setText(QStringLiteral("   "));
    // The uid comes back although the blank text was not stored, so a non-zero result means that
    // the edit ended, not that something was written. The test with the deleted activity gets 0,
    // and there the editor stays open.
    EXPECT_EQ(grid.AcceptEdit(), static_cast<std::uint32_t>(uid));
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Changed"));
}

TEST_F(DayPageTest, ClickingAnActivityOpensItsEditorAndDraggingTheBottomBandLengthensIt)
{
    const std::int32_t uid = Add({.text = "Standup", .date = m_day, .start = TimeOf(10), .end = TimeOf(10, 30)});
    std::unique_ptr<DayPage> page = MakePage();
    DayGrid& grid = *page->GetDayGrid();
    const int row = grid.Geometry().RowOfSlot(1000);
    // Two rows above the activity keep it in view with room below it for the drag.
    grid.SetTopRow(row - 2);
    const QPoint on = grid.Geometry().RowRect(row).center();
    SendMouse(grid.viewport(), QEvent::MouseButtonPress, on);
    SendMouse(grid.viewport(), QEvent::MouseButtonRelease, on);
    ASSERT_TRUE(grid.IsEditorShown());
    EXPECT_EQ(grid.EditorUid(), static_cast<std::uint32_t>(uid));

    ItemEditPane& editor = grid.Editor();
    const int h = grid.RowHeight();
    // Two pixels above the editor's lower edge, inside the band that resizes it. The positions are
    // relative to the editor, whose top stays where it is while the foot moves.
    const QPoint band(editor.width() / 2, editor.height() - 2);
    SendMouse(&editor, QEvent::MouseButtonPress, band);
    // One and a half rows down adds one whole row: the end goes from 10:30 to 11:00, the odd half
    // row does not count, and the start stays at 10:00.
    SendMouse(&editor, QEvent::MouseMove, band + QPoint(0, h + h / 2));
    SendMouse(&editor, QEvent::MouseButtonRelease, band + QPoint(0, h + h / 2));
    AgendaRec rec(Agenda());
    ASSERT_TRUE(Read(uid, rec));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_START_TIME), TimeOf(10));
    EXPECT_EQ(rec.GetTime(FID_AGENDA_END_TIME), TimeOf(11));
}

TEST_F(DayPageTest, ClickingASlotOfTwoActivitiesListsBothInThePopupAtTheEntryFont)
{
    Add({.text = "Standup", .date = m_day, .start = TimeOf(10), .end = TimeOf(10, 30)});
    Add({.text = "Review", .date = m_day, .start = TimeOf(10), .end = TimeOf(10, 30)});
    std::unique_ptr<DayPage> page = MakePage();
    FontDesc large;
    large.pointSize = 160;
    page->SetEntryFont(large);   // before the pop-up was ever shown
    DayGrid& grid = *page->GetDayGrid();
    const int row = grid.Geometry().RowOfSlot(1000);
    grid.SetTopRow(row - 2);
    const QPoint on = grid.Geometry().RowRect(row).center();
    SendMouse(grid.viewport(), QEvent::MouseButtonPress, on);
    SendMouse(grid.viewport(), QEvent::MouseButtonRelease, on);
    // With a single activity on the row a click opens the editor at once. Two on the same slot
    // leave the choice open, so the list comes up instead.
    ASSERT_TRUE(grid.IsPopupShown());
    QWidget* popup = FindControl(grid.viewport(), DayPage::kDayGridId + 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    auto* list = dynamic_cast<PopupItemList*>(FindControl(popup, PopupItemList::kId));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
    // The untimed list takes the same entry font and has a row height even with no items, which
    // makes it the measure for the pop-up's rows.
    EXPECT_EQ(list->RowHeight(), page->UntimedList().RowHeight());
}

// Not a test of its own but the body of the second process. The DISABLED_ prefix makes googletest
// skip it in a normal run, and the parent starts it by its full name, with the table and uid in
// the environment.
TEST(DayPageChild, DISABLED_DeleteOneActivity)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    ASSERT_TRUE(OpenChildSession());
    {
        // The inner scope destroys the table object before CloseDatabase below, so no table is
        // open when the session goes.
        AgendaVol table(qEnvironmentVariable(kChildTableVar));
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.FindUid(qEnvironmentVariable(kChildUidVar).toInt()), 0);
        ASSERT_EQ(table.DeleteRecord(), kDbOk);
    }
    CloseDatabase();
    // Reached only when every ASSERT above held, since a failed one returns at once. The parent
    // waits for exactly one such line, and endl flushes it before the process ends.
    std::cout << "DONE" << std::endl;
}

TEST_F(DayPageTest, AnEditOfAnActivityAnotherUserDeletedSaysSoAndKeepsTheTypedText)
{
    const std::int32_t uid = Add({.text = "Standup", .date = m_day, .start = TimeOf(9), .end = TimeOf(9, 30)});
    std::unique_ptr<DayPage> page = MakePage();
    DayGrid& grid = *page->GetDayGrid();
    ASSERT_TRUE(page->Plan().FindUid(static_cast<std::uint32_t>(uid)));
    ASSERT_TRUE(grid.EditCurrent());
    // The editor must be open before the other process starts, so that the page still believes in
    // a record that is gone by the time the edit is accepted.
    EditorLine(*page)->setText(QStringLiteral("Typed meanwhile"));

    QProcessEnvironment orders;
    orders.insert(kChildDirVar, m_dir.path());
    orders.insert(kChildTableVar, Agenda().GetName());
    orders.insert(kChildUidVar, QString::number(uid));
    auto child = StartChildTest("DayPageChild.DISABLED_DeleteOneActivity", orders);
    ASSERT_TRUE(child->waitForFinished(60000));
    // Without this check a child that failed to delete would look like a fault of the editor
    // further down. Its error output is added to the message.
    ASSERT_EQ(ChildLines(*child, "DONE").size(), 1u) << child->readAllStandardError().toStdString();

    // 0 reports the failed write. The editor is left open with its text, so the user can still
    // copy what was typed.
    EXPECT_EQ(grid.AcceptEdit(), 0u);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Record not found."));
    ASSERT_TRUE(grid.IsEditorShown());
    EXPECT_EQ(EditorLine(*page)->text(), QStringLiteral("Typed meanwhile"));
}

TEST_F(DayPageTest, TheSmallMonthsMoveTheDay)
{
    std::unique_ptr<DayPage> page = MakePage();
    // Scrolling the previous month to March shows April; the day of the month stays.
    Date march(3, 18, 2024);
    // The message carries a pointer to a local date, which works because the message is sent and
    // handled before the call returns. The left month is one behind the page, so when it moves to
    // March the page moves to April and keeps the 18th.
    SendWinMessage(page.get(), kMsgMonthMoved, DayPage::kPrevMonthId, &march);
    EXPECT_EQ(page->GetDate(), Date(4, 18, 2024));
    Date picked(5, 14, 2024);
    // A picked date is taken as it is, without the shift by a month that scrolling gets. The small
    // months then line up around May, with June last.
    SendWinMessage(page.get(), kMsgDatePicked, DayPage::kNextMonthId, &picked);
    EXPECT_EQ(page->GetDate(), Date(5, 14, 2024));
    EXPECT_EQ(page->SmallMonth(1)->GetDate(), Date(5, 14, 2024));
    EXPECT_EQ(page->SmallMonth(2)->GetDate().GetMonth(), 6);
}

// A mouse event on a widget with keys held.
void SendMouseWith(QWidget* target, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods)
{
    // In Qt buttons() is the state after the event, so a release reports none held. A move sent
    // through here counts as a drag with the left button down.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(target, &event);
}

TEST_F(DayPageTest, TabMovesTheFocusBetweenTheUntimedListAndTheGrid)
{
    // The list is hidden on a day without untimed items and could not take the focus, so one item
    // is needed.
    Add({.text = "Call the bank", .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    std::unique_ptr<DayPage> page = MakePage();
    QWidget* grid = FindControl(page.get(), DayPage::kDayGridId);
    QWidget* list = FindControl(page.get(), DayPage::kUntimedListId);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    page->setFocus();   // the page hands its focus to the grid
    QApplication::processEvents();
    ASSERT_TRUE(grid->hasFocus());
    // Tab and Shift+Tab alike, both ways and round again: never a small month.
    for (const int key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        const Qt::KeyboardModifiers mods = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        // Each key goes to whichever widget has the focus at that moment. With two stops the first
        // press leads to the list and the second back to the grid, in either direction.
        SendKeyToFocus(key, mods);
        EXPECT_TRUE(list->hasFocus()) << key;
        SendKeyToFocus(key, mods);
        EXPECT_TRUE(grid->hasFocus()) << key;
    }
}

TEST_F(DayPageTest, TheSplitterSetsTheUntimedListsHeightUntilThePageCloses)
{
    for (int i = 0; i < 3; ++i)
        Add({.text = QStringLiteral("Item %1").arg(i), .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    std::unique_ptr<DayPage> page = MakePage();
    QWidget* grid = FindControl(page.get(), DayPage::kDayGridId);
    QWidget* list = FindControl(page.get(), DayPage::kUntimedListId);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(list, nullptr);
    const int automatic = list->height();
    const QPoint start = page->SplitterBand().center();
    // -1 stands for no chosen height: the page works the list's height out from its items. A drop
    // on the splitter replaces it with a height in pixels.
    EXPECT_EQ(page->UntimedListHeight(), -1);

    // The resize cursor over the band only.
    SendMouse(page.get(), QEvent::MouseMove, start, Qt::NoButton);
    EXPECT_EQ(page->cursor().shape(), Qt::SizeVerCursor);
    SendMouse(page.get(), QEvent::MouseMove, QPoint(start.x(), page->height() - 2), Qt::NoButton);
    EXPECT_EQ(page->cursor().shape(), Qt::ArrowCursor);

    // Esc ends a drag without moving the splitter.
    SendMouse(page.get(), QEvent::MouseButtonPress, start);
    SendMouse(page.get(), QEvent::MouseMove, start + QPoint(0, 60));
    SendKey(page.get(), Qt::Key_Escape);
    // The button is still down when Esc arrives, so a release always follows. It must not be taken
    // as a drop, or the cancelled height would be applied after all.
    SendMouse(page.get(), QEvent::MouseButtonRelease, start + QPoint(0, 60));
    EXPECT_EQ(list->height(), automatic);
    EXPECT_EQ(page->UntimedListHeight(), -1);

    // Dropped 60 pixels lower: the list ends there, the grid 6 pixels below it.
    const int drop = start.y() + 60;
    SendMouse(page.get(), QEvent::MouseButtonPress, start);
    SendMouse(page.get(), QEvent::MouseMove, QPoint(start.x(), drop));
    SendMouse(page.get(), QEvent::MouseButtonRelease, QPoint(start.x(), drop));
    // The top of the band goes to the pointer, wherever in the band it was grabbed. With a band
    // from 50 to 55 the centre is 52 and the drop is at 112, so the list's last pixel row is 111
    // and the grid starts at 118.
    EXPECT_EQ(list->geometry().bottom() + 1, drop);
    EXPECT_EQ(grid->geometry().top(), drop + DayPage::kSplitterBand);
    const int chosen = list->height();
    EXPECT_GT(chosen, automatic);

    // The chosen height outlasts another day, a reload and a resize.
    page->GoToDate(m_day + 1, true);
    page->Reload();
    page->setGeometry(0, 0, 600, 460);
    QApplication::processEvents();
    // The next day has no untimed items at all, and still neither that, the reload nor the smaller
    // page replaces the chosen height with a computed one.
    EXPECT_EQ(list->height(), chosen);
    EXPECT_EQ(page->UntimedListHeight(), chosen);
}

TEST_F(DayPageTest, ShiftAndDraggingExtendOneRunOfRowsAndCtrlClickLeavesIt)
{
    std::unique_ptr<DayPage> page = MakePage();
    auto* grid = dynamic_cast<DayGrid*>(FindControl(page.get(), DayPage::kDayGridId));
    ASSERT_NE(grid, nullptr);
    const int r = grid->Geometry().RowOfSlot(900);
    // One row above r, so that the rows from r - 1 to r + 6 used by the steps start at the top of
    // the viewport.
    grid->SetTopRow(r - 1);
    QWidget* viewport = grid->viewport();
    const auto at = [&](int row) { return grid->Geometry().RowRect(row).center(); };
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        SendMouseWith(viewport, QEvent::MouseButtonPress, at(row), mods);
        SendMouseWith(viewport, QEvent::MouseButtonRelease, at(row), mods);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int first, last;   // rows from r
    };
    // The steps form one sequence, and each expects the selection the one before left, so they
    // cannot be reordered. The first click sets the anchor at r. Shift moves only the other end,
    // so Shift+click on r - 1 gives r - 1 to r. A plain Down then goes one row on from that end, r
    // - 1, and selects r alone.
    const Step steps[] = {
        {"a click", [&] { click(r, Qt::NoModifier); }, 0, 0},
        {"Shift+click below", [&] { click(r + 3, Qt::ShiftModifier); }, 0, 3},
        {"Ctrl+click elsewhere", [&] { click(r + 6, Qt::ControlModifier); }, 0, 3},
        {"Shift+Down", [&] { SendKey(grid, Qt::Key_Down, Qt::ShiftModifier); }, 0, 4},
        {"Shift+click above the anchor", [&] { click(r - 1, Qt::ShiftModifier); }, -1, 0},
        {"Down", [&] { SendKey(grid, Qt::Key_Down); }, 0, 0},
        {"Down again", [&] { SendKey(grid, Qt::Key_Down); }, 1, 1},
        {"a drag over three more rows",
         [&] {
             SendMouseWith(viewport, QEvent::MouseButtonPress, at(r + 1), Qt::NoModifier);
             SendMouseWith(viewport, QEvent::MouseMove, at(r + 4), Qt::NoModifier);
             SendMouseWith(viewport, QEvent::MouseButtonRelease, at(r + 4), Qt::NoModifier);
         },
         1, 4},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(grid->SelectionFirst(), r + step.first) << step.what;
        EXPECT_EQ(grid->SelectionLast(), r + step.last) << step.what;
        EXPECT_EQ(grid->SelectedRowCount(), step.last - step.first + 1) << step.what;
    }
    // F2 opens an empty editor over the whole run.
    SendKey(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->IsEditorShown());
    // Turns the editor's pixel area back into rows. The last drag selected r + 1 to r + 4, so the
    // editor has to start at r + 1 and be four rows high.
    const EditorRows rows = RowsOfEditorArea(grid->Editor().EditArea(), grid->TopRow(), grid->RowHeight());
    EXPECT_EQ(rows.firstRow, r + 1);
    EXPECT_EQ(rows.rows, 4);
    // Closes the empty editor without storing anything before the page is destroyed.
    grid->CancelEdit();
}

TEST_F(DayPageTest, ANarrowPageShowsTheShortDate)
{
    std::unique_ptr<DayPage> page = MakePage(false);
    EXPECT_EQ(page->TitleBar().GetText(), m_day.FormatLong());
    // 60 pixels are too few for the long date, so the layout changes to the short text. The check
    // before this line shows that the change comes from the width.
    page->setGeometry(0, 0, 60, 400);
    QApplication::processEvents();
    EXPECT_EQ(page->TitleBar().GetText(), ShortDateText(m_day));
}

// The day's title bar draws its embossed title from kept lines: the pixels
// of a plain title bar's, whole or clipped, black or white, at either ratio.
TEST_F(DayPageTest, TheDaysTitleHasThePixelsOfAPlainTitleBar)
{
    struct Case {
        const char* text;
        int width;
        QColor colour;
    };
    const Case cases[] = {
        {"Monday, March 18, 2024", 300, Qt::black},
        {"Monday, March 18, 2024", 70, Qt::black},   // clipped at the bar's end
        {"Mon, Mar 18, 24", 200, Qt::white},         // the grey shadow
        {"", 100, Qt::black},
    };
    const QFont font = GetCalendarHeaderFont().MakeFont(m_window);
    // Takes the base class, so both bars go through the same calls and only their painting can
    // differ. The height is the one the bar has after Create, and just the width is set.
    const auto picture = [](ViewTitleBar& bar, const Case& c, qreal ratio) {
        EXPECT_TRUE(bar.Create(nullptr, QString::fromUtf8(c.text), DayPage::kTitleBarId, nullptr, c.colour));
        bar.resize(c.width, bar.height());
        QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::red);
        bar.render(&image);
        return image;
    };
    for (const Case& c : cases) {
        for (qreal ratio : {1.0, 2.0}) {
            // New bars for each case and ratio: lines kept from an earlier text, colour or ratio
            // could otherwise serve a later one and hide or cause a difference.
            ViewTitleBar plain;
            DayTitleBar day;
            plain.SetFont(font, c.colour, false);
            day.SetFont(font, c.colour, false);
            const QImage expected = picture(plain, c, ratio);
            EXPECT_EQ(picture(day, c, ratio), expected) << c.text << " " << c.width << " at ratio " << ratio;
        }
    }
}

// The time labels follow the [Intl] time format: painted again after it
// changes they show the new clock, and the old one when it comes back.
TEST_F(DayPageTest, TheTimeLabelsFollowAChangeOfTheTimeFormat)
{
    std::unique_ptr<DayPage> page = MakePage(false);
    DayGrid& grid = *page->GetDayGrid();
    const auto timeColumn = [&grid] {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        // Only the time column is compared, so nothing painted in the rest of the grid can decide
        // the result.
        return image.copy(0, 0, grid.Geometry().timeColumnWidth, image.height());
    };
    const QImage twelveHour = timeColumn();
    {
        // The profile lives only in this block. Once it is gone the reload after the block reads
        // the former settings again.
        FakeProfile profile;
        // In the Windows [Intl] section iTime 1 means the 24-hour clock and iTLZero 1 a leading
        // zero for the hour, so both the digits and the AM or PM marks change.
        for (const auto& [key, value] : {std::pair{"iTime", "1"}, std::pair{"iTLZero", "1"}})
            ASSERT_TRUE(profile.Write(ProfileFile::WinIni, QStringLiteral("intl"), QString::fromUtf8(key),
                                      QString::fromUtf8(value)));
        // The settings are held in memory, so a value written to the profile takes effect only
        // with this reload. The page itself is told nothing; the grid has to notice on its next
        // paint.
        ReloadIntlSettings();
        EXPECT_NE(timeColumn(), twelveHour);
    }
    ReloadIntlSettings();
    EXPECT_EQ(timeColumn(), twelveHour);
}

TEST(ShortDateText, TheYearIsWrittenAsTheShortDatePictureHasIt)
{
    struct Case {
        const char* picture;
        Date date;
        const char* text;
    };
    const Case cases[] = {
        {"M/d/yy", Date(1, 5, 1998), "Mon, Jan 5, 98"},
        {"M/d/yy", Date(1, 3, 2000), "Mon, Jan 3, 00"},   // never "100"
        {"M/d/yyyy", Date(1, 3, 2000), "Mon, Jan 3, 2000"},
    };
    {
        FakeProfile profile;
        for (const Case& c : cases) {
            ASSERT_TRUE(profile.Write(ProfileFile::WinIni, QStringLiteral("intl"), QStringLiteral("sShortDate"),
                                      QString::fromUtf8(c.picture)));
            // Needed in every round, as each case writes another picture and ShortDateText goes by
            // the loaded settings. For 2000 the two-digit picture must give 00, where a year
            // counted from 1900 would come out as 100.
            ReloadIntlSettings();
            EXPECT_EQ(ShortDateText(c.date), QString::fromUtf8(c.text)) << c.picture;
        }
    }
    ReloadIntlSettings();   // the defaults again for the tests that follow
}

TEST_F(DayPageTest, TheUntimedListShowsWhenTheDayGainsAnItemAndTheSplitterFollowsIt)
{
    Add({.text = QStringLiteral("Timed"), .date = m_day, .start = TimeOf(10), .end = TimeOf(11)});
    std::unique_ptr<DayPage> page = MakePage();
    const int titleBottom = page->TitleBar().geometry().bottom();
    // Looks the control up anew on each call and accepts a missing one as not shown. The height
    // counts too, since a visible list of no height shows nothing.
    const auto listShown = [&] {
        const QWidget* list = FindControl(page.get(), DayPage::kUntimedListId);
        return list != nullptr && list->isVisible() && list->height() > 0;
    };
    // No untimed item: the grid follows the title and the splitter.
    EXPECT_FALSE(listShown());
    EXPECT_EQ(page->GetDayGrid()->geometry().top(), titleBottom + 1 + DayPage::kSplitterBand);
    EXPECT_EQ(page->SplitterBand().top(), titleBottom + 1);

    // One made elsewhere and the page read again: the list takes its row.
    Add({.text = QStringLiteral("Call the bank"), .date = m_day, .start = TimeOf(-1), .end = TimeOf(-1)});
    // The item was added behind the page's back, so the reload is what brings it in, and
    // processEvents then lets the new layout take place.
    page->Reload();
    QApplication::processEvents();
    ASSERT_TRUE(listShown());
    EXPECT_EQ(page->UntimedList().Count(), 1);
    EXPECT_EQ(page->SplitterBand().top(), page->UntimedList().geometry().bottom() + 1);
    // Title, list, band and grid follow each other without a gap: each one's bottom() + 1 is the
    // top of the next.
    EXPECT_EQ(page->GetDayGrid()->geometry().top(), page->SplitterBand().bottom() + 1);

    // A day without one hides it again.
    page->GoToDate(m_day + 1, true);
    QApplication::processEvents();
    EXPECT_FALSE(listShown());
    EXPECT_EQ(page->GetDayGrid()->geometry().top(), titleBottom + 1 + DayPage::kSplitterBand);
}

}   // namespace
