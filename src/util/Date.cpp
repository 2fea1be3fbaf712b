#include "util/Date.h"

#include "util/Clock.h"
#include "util/ErrorReport.h"
#include "util/IntlSettings.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

#include <QDate>

#include <array>

namespace {

constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct NameIds { unsigned shortId; unsigned longId; };

constexpr std::array<NameIds, 7> kDayNames = {{
    {11308, 11301}, {11309, 11302}, {11310, 11303}, {11311, 11304},
    {11312, 11305}, {11313, 11306}, {11314, 11307},
}};

constexpr std::array<NameIds, 12> kMonthNames = {{
    {11289, 11277}, {11290, 11278}, {11291, 11279}, {11292, 11280}, {11293, 11281}, {11294, 11282},
    {11295, 11283}, {11296, 11284}, {11297, 11285}, {11298, 11286}, {11299, 11287}, {11300, 11288},
}};

constexpr unsigned kNotAvailableId = 11339;   // "N/A"

constexpr ErrorCode kBadParseOrder = MakeErrorCode(kLibUtil, 4, 268);
constexpr ErrorCode kBadMonth = MakeErrorCode(kLibUtil, 4, 630);
constexpr ErrorCode kBadDayName = MakeErrorCode(kLibUtil, 4, 640);
constexpr ErrorCode kBadMonthName = MakeErrorCode(kLibUtil, 4, 653);
constexpr ErrorCode kBadWeekday = MakeErrorCode(kLibUtil, 4, 660);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::int32_t kGregorianJulianDay = 2299161;   // 15 October 1582, as a Julian day number

// True when the text, over its whole length, begins "N/A" (any case).
bool IsNotAvailableText(const QString& text)
{
    return !text.isEmpty() && text.size() <= 3
        && QStringLiteral("N/A").startsWith(text, Qt::CaseInsensitive);
}

// One number of a date text: its value and how many digits it was written with.
struct DateNumber { int value = 0; int digits = 0; };

// Up to three numbers separated by runs of other characters; answers how many.
int ReadDateNumbers(const QString& text, std::array<DateNumber, 3>& numbers)
{
    int count = 0;
    qsizetype i = 0;
    while (count < 3 && i < text.size()) {
        while (i < text.size() && !IsDecimalDigit(text[i]))
            ++i;
        if (i == text.size())
            break;
        DateNumber& n = numbers[count++];
        while (i < text.size() && IsDecimalDigit(text[i])) {
            if (n.value < 100000)
                n.value = n.value * 10 + DecimalDigitValue(text[i]);
            ++n.digits;
            ++i;
        }
    }
    return count;
}

// The month named in the text (a long name, or a word beginning with the
// short name), or 0.
int MonthInText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && !text[i].isLetter())
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i].isLetter())
            ++i;
        if (i == start)
            break;
        const QString word = text.mid(start, i - start);
        for (int m = 1; m <= 12; ++m) {
            const QString shortName = Date::MonthName(m, false);
            if (word.compare(Date::MonthName(m, true), Qt::CaseInsensitive) == 0
                || (!shortName.isEmpty() && word.startsWith(shortName, Qt::CaseInsensitive)))
                return m;
        }
    }
    return 0;
}

// The year of a two-digit year within the window that begins at `start`.
int WindowedYear(int twoDigits, int start)
{
    int year = start - start % 100 + twoDigits;
    if (year < start)
        year += 100;
    return year;
}

} // namespace

Date::Date() { SetToday(); }

Date::Date(std::int32_t dayNumber) { SetDayNumber(dayNumber); }

Date::Date(int month, int day, int year) { Set(month, day, year); }

Date::Date(const QString& text, const QString& order) { Parse(text, order); }

// Both conversions count in whole numbers with floor division, so that they
// are exact inverses over every day number a Date can hold (the usual
// formulas with 30.6001 and 365.25 in double precision land on the wrong side
// of a whole number on some days, and run one day off before year 1). Years
// are numbered astronomically: the year before 1 is 0, which Set accepts, and
// before it come the negative years. The months are counted from March, so
// that the leap day is the last day of its year.
void Date::Set(int month, int day, int year)
{
    // A year beyond 9999 becomes the null year rather than wrapping to 0.
    if (year < 0 || year > kNullYear)
        year = kNullYear;
    month = std::clamp(month, 1, 12);
    const int length = DaysInMonth(month, year);
    day = std::clamp(day, 1, length);

    const std::int64_t fromMarch = month <= 2 ? 1 : 0;
    const std::int64_t y = std::int64_t{year} + 4800 - fromMarch;
    const std::int64_t m = month + 12 * fromMarch - 3;
    std::int64_t julianDay = day + FloorDiv(153 * m + 2, 5) + 365 * y + FloorDiv(y, 4);
    if ((std::int64_t{year} * 100 + month) * 100 + day >= 15821015)
        julianDay += FloorDiv(y, 400) - FloorDiv(y, 100) - 32045;
    else
        julianDay -= 32083;
    m_dayNumber = static_cast<std::int32_t>(julianDay - 1);
    m_year = year;
    m_month = month;
    m_day = day;
    m_dayOfWeek = CalcDayOfWeek();
    // 5 to 14 October 1582 never were: the Julian count runs on into the
    // Gregorian days, and the parts follow it (10 October is 20 October).
    if (year == 1582 && month == 10 && day > 4 && day < 15)
        SetDayNumber(m_dayNumber);
}

void Date::SetDayNumber(std::int32_t dayNumber)
{
    dayNumber = std::min(dayNumber, kNullDayNumber);
    const std::int64_t julianDay = std::int64_t{dayNumber} + 1;
    // c: days since 1 March of the year -4800 in the calendar of the day;
    // centuries: the whole Gregorian centuries before it.
    std::int64_t centuries = 0;
    std::int64_t c = julianDay + 32082;
    if (julianDay >= kGregorianJulianDay) {
        const std::int64_t a = julianDay + 32044;
        centuries = FloorDiv(4 * a + 3, 146097);
        c = a - FloorDiv(146097 * centuries, 4);
    }
    const std::int64_t years = FloorDiv(4 * c + 3, 1461);
    const std::int64_t dayOfYear = c - FloorDiv(1461 * years, 4);
    const std::int64_t m = FloorDiv(5 * dayOfYear + 2, 153);
    m_day = static_cast<int>(dayOfYear - FloorDiv(153 * m + 2, 5) + 1);
    m_month = static_cast<int>(m + 3 - 12 * FloorDiv(m, 10));
    m_year = static_cast<int>(100 * centuries + years - 4800 + FloorDiv(m, 10));
    m_dayNumber = dayNumber;
    m_dayOfWeek = CalcDayOfWeek();
}

void Date::SetToday()
{
    const QDate today = ClockToday();
    Set(today.month(), today.day(), today.year());
}

void Date::AddMonths(int n)
{
    const int m = m_month + n;
    const int r = m % 12;
    int year = m_year;
    int month;
    if (m <= 0) {
        year += m / 12 - 1;
        month = r + 12;
    } else if (r != 0) {
        year += m / 12;
        month = r;
    } else {
        year += m / 12 - 1;
        month = 12;
    }
    Set(month, m_day, year);
}

bool Date::IsLeapYear(int year)
{
    if (year < 1582)
        return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::DaysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        ReportError(kBadMonth, "%s", "(nMonth-1) < DIM(GauDays)");
    return kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int Date::FirstDayOfMonthWeekday() const
{
    return Date(m_month, 1, m_year).GetDayOfWeek();
}

int Date::WeekOfMonth() const
{
    return (FirstDayOfMonthWeekday() + m_day - m_dayOfWeek - 1) / 7 + 1;
}

void Date::NextWeekday(int weekday)
{
    // Any other weekday would never be reached.
    if (weekday < 1 || weekday > 7)
        ReportError(kBadWeekday, "%s", "(nDOW-1) < DIM(GasDayNames)");
    do
        ++*this;
    while (m_dayOfWeek != weekday);
}

Date Date::FirstWeekday(int weekday) const
{
    Date date(m_month, 1, m_year);
    --date;
    date.NextWeekday(weekday);
    return date;
}

Date Date::SecondWeekday(int weekday) const
{
    Date date = FirstWeekday(weekday);
    date.NextWeekday(weekday);
    return date;
}

Date Date::ThirdWeekday(int weekday) const
{
    Date date = SecondWeekday(weekday);
    date.NextWeekday(weekday);
    return date;
}

Date Date::FourthWeekday(int weekday) const
{
    Date date = ThirdWeekday(weekday);
    date.NextWeekday(weekday);
    return date;
}

Date Date::LastWeekday(int weekday) const
{
    if (weekday < 1 || weekday > 7)
        ReportError(kBadWeekday, "%s", "(nDOW-1) < DIM(GasDayNames)");
    Date date(m_month, DaysInMonth(m_month, m_year), m_year);
    while (date.m_dayOfWeek != weekday)
        --date;
    return date;
}

QString Date::DayName(int weekday, bool bLong)
{
    if (weekday < 1 || weekday > 7)
        ReportError(kBadDayName, "%s", "(nDOW-1) < DIM(GasDayNames)");
    const NameIds& ids = kDayNames[weekday - 1];
    return LoadResString(bLong ? ids.longId : ids.shortId);
}

QString Date::MonthName(int month, bool bLong)
{
    if (month < 1 || month > 12)
        ReportError(kBadMonthName, "%s", "(nMonth-1) < DIM(GasMonthNames)");
    const NameIds& ids = kMonthNames[month - 1];
    return LoadResString(bLong ? ids.longId : ids.shortId);
}

int Date::TwoDigitYearWindowStart()
{
    // The system clock's date is a local-time conversion (with a look at the
    // time zone file) per call, which a scan formatting dates pays for every
    // field: its year is kept for a second. Any other clock (a test's) is
    // asked at every call, so that a clock set anew is seen at once.
    const Clock& clock = Seam<Clock>::Get();
    if (&clock != &Seam<Clock>::Default())
        return clock.Now().date().year() - 50;
    static bool known = false;
    static std::int64_t askedAtMs = 0;
    static int start = 0;
    const std::int64_t nowMs = clock.MonotonicMs();
    if (!known || nowMs - askedAtMs >= 1000 || nowMs < askedAtMs) {
        start = clock.Now().date().year() - 50;
        askedAtMs = nowMs;
        known = true;
    }
    return start;
}

namespace {

// A short-date picture taken apart once: the order of the parts, their
// widths and the separator.
struct ShortDatePicture {
    enum Part : std::uint8_t { kDay, kMonth, kYear };
    std::array<Part, 3> order{kMonth, kDay, kYear};
    int dayWidth = 1;
    int monthWidth = 1;
    bool fourDigitYear = false;   // the picture asks for "yyyy"
    QChar separator = u'/';

    explicit ShortDatePicture(const QString& pic)
    {
        const qsizetype d = pic.indexOf(u'd');
        dayWidth = d >= 0 && d + 1 < pic.size() && pic[d + 1] == u'd' ? 2 : 1;
        const qsizetype m = pic.indexOf(u'M');
        monthWidth = m >= 0 && m + 1 < pic.size() && pic[m + 1] == u'M' ? 2 : 1;
        const qsizetype y = pic.indexOf(u'y');
        fourDigitYear = y >= 0 && QStringView(pic).mid(y).startsWith(u"yyyy");
        const qsizetype lastM = pic.lastIndexOf(u'M');
        separator = lastM >= 0 && lastM + 1 < pic.size() ? pic[lastM + 1] : QChar(u'/');
        const QChar first = pic.isEmpty() ? QChar() : pic[0].toLower();
        if (first == u'd')
            order = {kDay, kMonth, kYear};
        else if (first == u'y')
            order = {kYear, kMonth, kDay};
    }
};

// The picture of the last call, parsed again only when the picture changes
// (an [Intl] change, or a caller's own picture).
const ShortDatePicture& ParsedShortDate(const QString& pic)
{
    static QString lastText = pic;
    static ShortDatePicture parsed(pic);
    if (pic != lastText) {
        lastText = pic;
        parsed = ShortDatePicture(pic);
    }
    return parsed;
}

// Writes value in at least width characters, zero-padded after any sign (as
// QString::arg pads with '0'); answers the end.
char16_t* PutDigits(char16_t* out, int value, int width)
{
    char16_t digits[12];
    int n = 0;
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0) {
        *out++ = u'-';
        --width;   // the sign counts in the width, the zeros follow it
    }
    for (int pad = n; pad < width; ++pad)
        *out++ = u'0';
    while (n)
        *out++ = digits[--n];
    return out;
}

}   // namespace

QString Date::FormatShort(const QString& picture) const
{
    if (IsNull())
        return LoadResString(kNotAvailableId);
    const ShortDatePicture& pic = ParsedShortDate(picture.isEmpty() ? GetIntlShortDate() : picture);
    // Two digits only where a reader takes them back to the same year: the
    // picture asks for them, the year lies in 1901-1999 and inside the window
    // of two-digit years.
    const bool fourDigits = pic.fourDigitYear || m_year >= 2000;
    const bool twoDigitYear = !fourDigits && m_year >= 1901 && m_year <= 1999 && m_year >= TwoDigitYearWindowStart();

    std::array<char16_t, 40> text;
    char16_t* out = text.data();
    for (int i = 0; i < 3; ++i) {
        if (i)
            *out++ = pic.separator.unicode();
        switch (pic.order[static_cast<std::size_t>(i)]) {
        case ShortDatePicture::kDay: out = PutDigits(out, m_day, pic.dayWidth); break;
        case ShortDatePicture::kMonth: out = PutDigits(out, m_month, pic.monthWidth); break;
        case ShortDatePicture::kYear: out = twoDigitYear ? PutDigits(out, m_year - 1900, 2) : PutDigits(out, m_year, 4); break;
        }
    }
    return QString(reinterpret_cast<const QChar*>(text.data()), out - text.data());
}

QString Date::FormatLong() const
{
    if (IsNull())
        return LoadResString(kNotAvailableId);
    // A year below 100 in full, as the short form writes it: one or two
    // digits read back as a year of the window.
    return FormatString("%s, %s %d, %0*d", qUtf8Printable(DayName(m_dayOfWeek, true)),
                        qUtf8Printable(MonthName(m_month, true)), m_day, m_year < 100 ? 4 : 1, m_year);
}

bool Date::IsReadable(const QString& text, const QString& order)
{
    QString trimmed = text;
    TrimString(trimmed);
    if (trimmed.isEmpty() || IsNotAvailableText(trimmed))
        return true;
    // Letters only as a month's name; every other character a digit or a
    // separator.
    int wordCount = 0;
    for (qsizetype i = 0; i < trimmed.size();) {
        if (!trimmed[i].isLetter()) {
            if (!IsDecimalDigit(trimmed[i]) && !trimmed[i].isSpace() && !trimmed[i].isPunct())
                return false;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < trimmed.size() && trimmed[i].isLetter())
            ++i;
        if (MonthInText(trimmed.mid(start, i - start)) == 0)
            return false;
        ++wordCount;
    }
    if (wordCount > 1)
        return false;

    std::array<DateNumber, 4> written;
    int count = 0;
    for (qsizetype i = 0; i < trimmed.size();) {
        if (!IsDecimalDigit(trimmed[i])) {
            ++i;
            continue;
        }
        if (count == 4)
            return false;
        DateNumber& n = written[count++];
        for (; i < trimmed.size() && IsDecimalDigit(trimmed[i]); ++i) {
            if (n.value < 100000)
                n.value = n.value * 10 + DecimalDigitValue(trimmed[i]);
            ++n.digits;
        }
    }
    const int named = wordCount ? MonthInText(trimmed) : 0;
    if (count > (named ? 2 : 3) || count < (named ? 1 : 2))
        return false;

    const QString picture = order.isEmpty() ? GetIntlShortDate() : order;
    const QChar orderChar = picture.isEmpty() ? u'm' : picture[0].toLower();
    DateNumber month, day, year;
    if (named) {
        month = {named, 2};
        if (written[0].digits > 2 || written[0].value > 31)
            year = written[0], day = written[1];
        else
            day = written[0], year = written[1];
    } else if (orderChar == u'y' && count == 3) {
        year = written[0], month = written[1], day = written[2];
    } else if (orderChar == u'd') {
        day = written[0], month = written[1], year = written[2];
    } else if (orderChar == u'y') {
        month = written[0], day = written[1];   // a year-first picture without its year
    } else {
        month = written[0], day = written[1], year = written[2];
    }
    if (year.digits != 0 && year.digits != 2 && year.digits != 4)
        return false;
    if (month.value < 1 || month.value > 12 || day.value < 1)
        return false;
    int fullYear = ClockToday().year();
    if (year.digits == 4)
        fullYear = year.value;
    else if (year.digits == 2)
        fullYear = WindowedYear(year.value, TwoDigitYearWindowStart());
    if (fullYear < 1 || fullYear > kNullYear)
        return false;
    return day.value <= DaysInMonth(month.value, fullYear);
}

void Date::Parse(const QString& text, const QString& order)
{
    QString trimmed = text;
    TrimString(trimmed);
    if (trimmed.isEmpty() || IsNotAvailableText(trimmed)) {
        SetNull();
        return;
    }

    const QString picture = order.isEmpty() ? GetIntlShortDate() : order;
    QChar orderChar = picture.isEmpty() ? QChar() : picture[0].toLower();
    if (orderChar != u'y' && orderChar != u'd' && orderChar != u'm') {
        // A caller's order must be one of the three; a win.ini picture that
        // begins otherwise is written month first, so it is read that way.
        if (!order.isEmpty())
            ReportError(kBadParseOrder, "%s", "Assertion failure.");
        orderChar = u'm';
    }

    std::array<DateNumber, 3> numbers;
    ReadDateNumbers(trimmed, numbers);
    DateNumber month, day, year;
    if (const int named = MonthInText(trimmed)) {
        // A long date: the month by name, the numbers are day and year.
        // The year comes first only when the first number cannot be a day.
        month = {named, 2};
        if (numbers[0].digits > 2 || numbers[0].value > 31)
            year = numbers[0], day = numbers[1];
        else
            day = numbers[0], year = numbers[1];
    } else if (orderChar == u'y') {
        year = numbers[0], month = numbers[1], day = numbers[2];
    } else if (orderChar == u'd') {
        day = numbers[0], month = numbers[1], year = numbers[2];
    } else {
        month = numbers[0], day = numbers[1], year = numbers[2];
    }

    const QDate today = ClockToday();
    if (month.value == 0)
        month.value = today.month();
    if (day.value == 0 && month.value == today.month())
        day.value = today.day();
    // A year not written is this year; one or two digits are read within the
    // window of 100 years around today.
    if (year.digits == 0 || (year.value == 0 && year.digits > 2))
        year.value = today.year();
    else if (year.digits <= 2)
        year.value = WindowedYear(year.value, TwoDigitYearWindowStart());
    Set(month.value, day.value, year.value);
}
