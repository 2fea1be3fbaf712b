#pragma once
// A calendar date: a day number (the Julian day number minus 1) kept together
// with year, month, day and day of week (1 = Sunday ... 7 = Saturday). The
// Gregorian calendar holds from 15 October 1582, the Julian calendar before.
// Any date of the year 9999 stands for no date; SetNull writes 31 December 9999
// and it shows as "N/A". Parts out of range are clamped, never refused.
#include <QString>

#include <compare>
#include <cstdint>

class Date {
public:
    static constexpr std::int32_t kNullDayNumber = 5373483;   // 31 December 9999
    static constexpr int kNullYear = 9999;

    Date();                                    // today
    explicit Date(std::int32_t dayNumber);
    Date(int month, int day, int year);
    // Parses the text; the order is the picture whose first letter tells the
    // order of the numbers (y, d or m), none for [Intl] sShortDate.
    explicit Date(const QString& text, const QString& order = QString());

    // Whether a typed text reads as a date as it is written: blank or "N/A"
    // (no date), or a day and a month (by number or name) and perhaps a year
    // of two or four digits, each within its range, nothing else but
    // separators. Parsing itself fills in and clamps; an edit asks this first.
    static bool IsReadable(const QString& text, const QString& order = QString());

    // Year below 0 or above 9999 becomes 9999, month is clamped to 1-12 and
    // day to 1-the length of the month. The year before 1 is 0.
    void Set(int month, int day, int year);
    // Day numbers beyond 31 December 9999 give that date.
    void SetDayNumber(std::int32_t dayNumber);
    void SetToday();
    void SetDay(int day) { Set(m_month, day, m_year); }
    void SetMonth(int month) { Set(month, m_day, m_year); }
    void SetYear(int year) { Set(m_month, m_day, year); }
    void SetNull() { SetDayNumber(kNullDayNumber); }
    bool IsNull() const { return m_year == kNullYear; }

    std::int32_t GetDayNumber() const { return m_dayNumber; }
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    int GetDayOfWeek() const { return m_dayOfWeek; }

    Date operator+(std::int32_t days) const { return Date(m_dayNumber + days); }
    Date operator-(std::int32_t days) const { return Date(m_dayNumber - days); }
    Date& operator+=(std::int32_t days) { SetDayNumber(m_dayNumber + days); return *this; }
    Date& operator-=(std::int32_t days) { SetDayNumber(m_dayNumber - days); return *this; }
    Date& operator++() { return *this += 1; }
    Date& operator--() { return *this -= 1; }
    void AddWeeks(int n) { *this += 7 * n; }
    // n months later (n may be negative); the day is clamped to the new month.
    void AddMonths(int n);
    void AddYears(int n) { Set(m_month, m_day, m_year + n); }
    // This date's day number minus the other's.
    std::int32_t DiffDays(const Date& other) const { return m_dayNumber - other.m_dayNumber; }

    friend bool operator==(const Date& a, const Date& b) { return a.m_dayNumber == b.m_dayNumber; }
    friend std::strong_ordering operator<=>(const Date& a, const Date& b) { return a.m_dayNumber <=> b.m_dayNumber; }

    int CalcDayOfWeek() const { return ((m_dayNumber + 2) % 7 + 7) % 7 + 1; }
    static bool IsLeapYear(int year);
    // Internal error for a month outside 1-12.
    static int DaysInMonth(int month, int year);
    int FirstDayOfMonthWeekday() const;
    // Row of this date in a month grid whose weeks begin on Sunday, from 1.
    int WeekOfMonth() const;
    // Advances at least one day, to the next date on the weekday (1-7).
    void NextWeekday(int weekday);
    // The first to fourth and the last date on the weekday in this date's month.
    Date FirstWeekday(int weekday) const;
    Date SecondWeekday(int weekday) const;
    Date ThirdWeekday(int weekday) const;
    Date FourthWeekday(int weekday) const;
    Date LastWeekday(int weekday) const;

    // Names from the string table; internal error for a number out of range.
    static QString DayName(int weekday, bool bLong);
    static QString MonthName(int month, bool bLong);

    // The short form by the picture (none: [Intl] sShortDate), "N/A" when null.
    QString FormatShort(const QString& picture = QString()) const;
    // "Monday, January 1, 1996", "N/A" when null.
    QString FormatLong() const;
    QString Format(bool bLong = false) const { return bLong ? FormatLong() : FormatShort(); }
    // Empty text or a beginning of "N/A" gives no date; text without numbers gives today.
    void Parse(const QString& text, const QString& order = QString());

    // Two-digit years are read within this window of 100 years around today.
    static int TwoDigitYearWindowStart();

private:
    std::int32_t m_dayNumber = kNullDayNumber;
    int m_year = kNullYear;
    int m_month = 12;
    int m_day = 31;
    int m_dayOfWeek = 6;
};
