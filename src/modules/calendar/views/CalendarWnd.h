#pragma once
// The base of the Calendar window's four sub-views (Day, Week, Month, Year):
// everything the Calendar window asks of the one it shows. A sub-view is a
// child widget of the window; the window owns it and replaces it on a switch
// of kind. The operations marked pure have no sensible default; the others
// answer what a sub-view without that feature answers.
//
// Painting: a sub-view paints its screen through the same functions it prints
// with, given the device's resolution (CalendarDeviceMetrics), so a printed
// period is the screen's drawing at the printer's resolution.
//
// Reloading: the owner calls Reload after a change to the agenda or to the
// reminders (NotifyAgendaChanged reaches the owner through its AgendaDoc's
// change listeners); a sub-view never listens on its own.
#include "framework/paint/FontDesc.h"
#include "util/Date.h"

#include <QWidget>

#include <cstdint>

class AgendaVol;
class DayGrid;
class ControlEdit;
class QPainter;
class QPaintDevice;

enum class CalendarViewKind : std::uint16_t { Day = 0, Week = 1, Month = 2, Year = 3 };

// What a sub-view's selected item is.
enum class CalendarItemKind : std::uint16_t { Activity = 0, Birthday = 1, CallBack = 2 };

// The resolution a period is painted at: the screen's or a printer's.
struct CalendarDeviceMetrics {
    int dpiX = 96;
    int dpiY = 96;

    static CalendarDeviceMetrics Of(const QPaintDevice& device);
    // A length given in points (1/72 inch) in device pixels, at least 1.
    int PointsY(double points) const;
    int PointsX(double points) const;
};

// The print job's information a sub-view sees: the page range is always one
// page a period.
struct CalendarPrintInfo {
    int fromPage = 1;
    int toPage = 1;
    bool bBlankForms = false;
};

class CalendarWnd : public QWidget {
public:
    CalendarWnd();
    ~CalendarWnd() override;

    // Fonts: the entry font for item texts, the label font for titles and headers.
    virtual void SetEntryFont(const FontDesc& font);
    virtual FontDesc GetEntryFont() const;
    virtual void SetLabelFont(const FontDesc& font);
    virtual FontDesc GetLabelFont() const;

    // In-place editing (the Day and Week views).
    virtual DayGrid* GetDayGrid() const;
    virtual ControlEdit* GetEditControl() const;
    virtual bool IsEditing() const;

    // The small months beside the day (the Day view).
    virtual void ShowNextPrevMonths(bool bShow);
    virtual bool IsNextPrevMonthsShown() const;

    // Re-reads what is shown from the agenda (and reminders) table and repaints.
    virtual void Reload();

    // Navigation. GoToDate answers false when the date is the one shown.
    virtual Date GetDate() const = 0;
    virtual bool GoToDate(const Date& date, bool bUpdateNow) = 0;
    virtual void GoPrevious() = 0;
    virtual void GoNext() = 0;
    // The first date of the period after the current one.
    virtual Date GetNextPeriodDate() const = 0;
    // The first date shown; the period that holds a date; the last date of the
    // last period needed to reach last, periods counted from first.
    virtual Date GetFirstDate() const;
    virtual Date GetPeriodStart(const Date& date) const;
    virtual Date GetPeriodEnd(const Date& last, const Date& first) const;
    virtual CalendarViewKind GetViewKind() const = 0;

    // The selected item: its uid (0 none) and kind. With bCommit a new
    // activity still being typed is written first and its uid answered.
    virtual std::uint32_t GetSelectedUid(bool bCommit);
    virtual CalendarItemKind GetSelectedKind() const;

    // Week panes 2-7; slice 0-2 (15, 30, 60 minutes); the [Calendar] settings
    // read again. Each answers whether the sub-view took it.
    virtual bool SetWeekDays(int days);
    virtual bool SetTimeSlice(int slice, bool bKeepRepaintOff);
    virtual bool ApplySettings();

    // Printing: one page a period. PreparePrinting answering false cancels.
    virtual bool PreparePrinting(CalendarPrintInfo& info);
    virtual void BeginPrinting(QPainter& painter, CalendarPrintInfo& info);
    virtual void EndPrinting(QPainter& painter, CalendarPrintInfo& info);
    // The current period on the page rectangle of the painter's device.
    virtual void DrawForPrinting(QPainter& painter, const QRect& page);
};
