#include "util/Time.h"

#include "util/Clock.h"
#include "util/ErrorReport.h"
#include "util/IntlSettings.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

namespace {

constexpr unsigned kNotAvailableId = 11339;   // "N/A"
constexpr ErrorCode kEarlierTime = MakeErrorCode(kLibUtil, 4, 436);
constexpr int kSecondsPerDay = 86400;
constexpr int kMaxTimeText = 29;
constexpr int kMaxSuffixPart = 9;   // the blank and the suffix

bool IsNotAvailableText(const QString& text)
{
    return !text.isEmpty() && text.size() <= 3
        && QStringLiteral("N/A").startsWith(text, Qt::CaseInsensitive);
}

// A suffix as a time text carries it: the blank and the suffix fill at most
// kMaxSuffixPart characters.
QString WrittenSuffix(const QString& suffix) { return TruncateChars(suffix, kMaxSuffixPart - 1); }

// Whether the two suffixes tell morning from afternoon as written and read
// back: "o'clock am" and "o'clock pm" are both written "o'clock".
bool SuffixesDistinct(const QString& morning, const QString& afternoon)
{
    const QString a = WrittenSuffix(morning).trimmed();
    const QString b = WrittenSuffix(afternoon).trimmed();
    return !a.isEmpty() && !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) != 0;
}

// Characters that a word and a suffix have in common from the start, in capitals.
int CommonPrefix(const QString& word, const QString& suffix)
{
    const QString a = word.toUpper();
    const QString b = suffix.trimmed().toUpper();
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

// The 12-hour mark of a suffix word: +1 afternoon, -1 morning, 0 neither.
// An exact match wins, else the longer common beginning ("p" is "PM").
int HalfOfDay(const QString& word)
{
    if (word.isEmpty())
        return 0;
    const QString morning = Time::MorningSuffix();
    const QString afternoon = Time::AfternoonSuffix();
    if (word.compare(afternoon.trimmed(), Qt::CaseInsensitive) == 0)
        return 1;
    if (word.compare(morning.trimmed(), Qt::CaseInsensitive) == 0)
        return -1;
    const int pm = CommonPrefix(word, afternoon);
    const int am = CommonPrefix(word, morning);
    if (pm > am)
        return 1;
    if (am > pm)
        return -1;
    return 0;
}

// Reads an unsigned number at i (blanks before it allowed); false when there is none.
bool ReadNumber(const QString& text, qsizetype& i, unsigned& value)
{
    qsizetype j = i;
    while (j < text.size() && (text[j] == u' ' || text[j] == u'\t'))
        ++j;
    if (j == text.size() || !IsDecimalDigit(text[j]))
        return false;
    value = 0;
    while (j < text.size() && IsDecimalDigit(text[j])) {
        if (value < 100000)
            value = value * 10 + static_cast<unsigned>(DecimalDigitValue(text[j]));
        ++j;
    }
    i = j;
    return true;
}

// A separator (':' or the [Intl] one) at i, blanks before it allowed; i moves behind it.
bool ReadSeparator(const QString& text, qsizetype& i)
{
    qsizetype j = i;
    while (j < text.size() && (text[j] == u' ' || text[j] == u'\t'))
        ++j;
    if (j == text.size() || (text[j] != u':' && text[j] != GetIntlTimeSep()))
        return false;
    i = j + 1;
    return true;
}

} // namespace

Time::Time() { SetNow(); }

void Time::SetNow()
{
    m_seconds = static_cast<std::uint32_t>(ClockTimeOfDay().msecsSinceStartOfDay() / 1000);
}

void Time::SetSeconds(std::uint32_t seconds)
{
    m_seconds = seconds > kEndOfDay && seconds < kNull ? kEndOfDay : seconds;
}

void Time::Set(unsigned hour, unsigned minute, unsigned second)
{
    if (hour >= 24)
        hour = 23;
    if (minute >= 60)
        minute = 59;
    if (second >= 60)
        second = 0;
    m_seconds = (hour * 60 + minute) * 60 + second;
}

void Time::ToAM()
{
    if (!IsNull() && IsPM())
        m_seconds -= 12 * 3600;
}

void Time::ToPM()
{
    if (!IsNull() && IsAM())
        m_seconds += 12 * 3600;
}

namespace {

// Adds d seconds. Landing on a midnight carries the day it reached: 23:00 plus
// one hour is 00:00 of the next day.
int AddSpan(std::uint32_t& value, std::uint64_t d)
{
    const std::uint64_t s = value + d;
    value = static_cast<std::uint32_t>(s % kSecondsPerDay);
    return static_cast<int>(s / kSecondsPerDay);
}

} // namespace

int Time::AddSeconds(std::uint32_t n)
{
    return IsNull() ? 0 : AddSpan(m_seconds, n);
}

int Time::AddMinutes(std::uint32_t n)
{
    return IsNull() ? 0 : AddSpan(m_seconds, std::uint64_t{n} * 60);
}

int Time::AddHours(std::uint32_t n)
{
    return IsNull() ? 0 : AddSpan(m_seconds, std::uint64_t{n} * 3600);
}

namespace {

// Takes d seconds off; a result on a midnight reads as 24:00 of the earlier day.
int SubtractSeconds(std::uint32_t& value, std::uint64_t d)
{
    if (d < value) {
        value -= static_cast<std::uint32_t>(d);
        return 0;
    }
    const std::uint64_t x = d - value;
    value = static_cast<std::uint32_t>(kSecondsPerDay - x % kSecondsPerDay);
    return static_cast<int>(x / kSecondsPerDay + 1);
}

} // namespace

int Time::SubtractMinutes(std::uint32_t n)
{
    if (IsNull())
        return 0;
    return SubtractSeconds(m_seconds, std::uint64_t{n} * 60);
}

int Time::SubtractHours(std::uint32_t n)
{
    if (IsNull())
        return 0;
    return SubtractSeconds(m_seconds, std::uint64_t{n} * 3600);
}

Time Time::operator+(const Time& other) const
{
    Time sum(0u);
    if (IsNull() || other.IsNull())
        sum.SetNull();
    else
        sum.m_seconds = (m_seconds + other.m_seconds) % kSecondsPerDay;
    return sum;
}

std::uint32_t Time::operator-(const Time& other) const
{
    if (*this < other)
        ReportError(kEarlierTime, "%s", "*this >= roTime");
    return m_seconds - other.m_seconds;
}

QString Time::MorningSuffix()
{
    const QString morning = GetIntlAMString();
    const QString afternoon = GetIntlPMString();
    return SuffixesDistinct(morning, afternoon) ? WrittenSuffix(morning) : QStringLiteral("AM");
}

QString Time::AfternoonSuffix()
{
    const QString morning = GetIntlAMString();
    const QString afternoon = GetIntlPMString();
    return SuffixesDistinct(morning, afternoon) ? WrittenSuffix(afternoon) : QStringLiteral("PM");
}

QString Time::FormatEx(std::uint32_t flags, bool bLeadZero) const
{
    if (IsNull())
        return LoadResString(kNotAvailableId);
    const bool seconds = (flags & 0xFFFFu) != 0;
    const bool clock24 = (flags >> 16) != 0;
    unsigned hour = GetHour();
    const unsigned fullHour = hour;
    if (!clock24) {
        if (hour > 12)
            hour -= 12;
        else if (hour == 0)
            hour = 12;
    }
    const QChar separator = GetIntlTimeSep();
    // The 12-hour clock has no text of its own for the end of the day: "12:00
    // PM" is noon and "12:00 AM" midnight at the start of the day, so it is
    // written as the 24-hour clock writes it, which reads back as itself.
    const bool endOfDay = m_seconds == kEndOfDay;
    if (endOfDay && !clock24)
        hour = 24;
    QString secondsPart;
    if (seconds)
        secondsPart = separator + QStringLiteral("%1").arg(GetSecond(), 2, 10, QLatin1Char('0'));

    // On the 24-hour clock the suffix is s2359 only where win.ini sets that
    // clock: on a 12-hour setup s2359 marks the afternoon and would read back
    // 12 hours off.
    QString suffix;
    if (clock24)
        suffix = GetIntlTime() != 0 ? GetIntlPMString() : QString();
    else
        suffix = fullHour > 11 ? AfternoonSuffix() : MorningSuffix();
    // The end of the day on the 12-hour clock carries no mark: the hour tells it.
    const QString suffixPart = endOfDay && !clock24 ? QString()
                             : TruncateChars(QStringLiteral(" ") + suffix, kMaxSuffixPart);

    const QString text = QStringLiteral("%1").arg(hour, bLeadZero ? 2 : 1, 10, QLatin1Char('0')) + separator
                       + QStringLiteral("%1").arg(GetMinute(), 2, 10, QLatin1Char('0')) + secondsPart + suffixPart;
    return TruncateChars(text, kMaxTimeText);
}

QString Time::Format(bool bSeconds) const
{
    return FormatEx((bSeconds ? kWithSeconds : 0) | (GetIntlTime() != 0 ? k24Hour : 0), GetIntlTLZero() != 0);
}

QString Time::FormatCompact() const
{
    QString text = Format(false).toLower();
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0 && blank + 1 < text.size()) {
        text[blank] = text[blank + 1];
        text.truncate(blank + 1);
    }
    return text;
}

QString Time::Format24(bool bSeconds) const
{
    QString text = FormatEx((bSeconds ? kWithSeconds : 0) | k24Hour, true);
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0)
        text.truncate(blank);
    return text;
}

bool Time::IsReadable(const QString& text)
{
    QString trimmed = text;
    TrimString(trimmed);
    if (trimmed.isEmpty() || IsNotAvailableText(trimmed))
        return true;
    unsigned hour = 0, minute = 0, second = 0;
    qsizetype i = 0;
    if (!ReadNumber(trimmed, i, hour))
        return false;
    if (ReadSeparator(trimmed, i)) {
        if (!ReadNumber(trimmed, i, minute))
            return false;
        if (ReadSeparator(trimmed, i) && !ReadNumber(trimmed, i, second))
            return false;
    }
    if (minute > 59 || second > 59)
        return false;
    const QString word = trimmed.mid(i).trimmed();
    if (word.isEmpty())
        return hour < 24 || (hour == 24 && minute == 0 && second == 0);
    const QString suffix24 = GetIntlTime() != 0 ? GetIntlPMString().trimmed() : QString();
    if (!suffix24.isEmpty() && CommonPrefix(word, suffix24) == word.size())
        return hour < 24 || (hour == 24 && minute == 0 && second == 0);
    const QString morning = MorningSuffix().trimmed();
    const QString afternoon = AfternoonSuffix().trimmed();
    const bool marked = (!morning.isEmpty() && morning.startsWith(word, Qt::CaseInsensitive))
        || (!afternoon.isEmpty() && afternoon.startsWith(word, Qt::CaseInsensitive));
    return marked && hour >= 1 && hour <= 12;
}

void Time::Parse(const QString& text, bool bSeconds)
{
    QString trimmed = text;
    TrimString(trimmed);
    if (trimmed.isEmpty() || IsNotAvailableText(trimmed)) {
        SetNull();
        return;
    }

    unsigned hour = 0, minute = 0, second = 0;
    qsizetype i = 0;
    if (!ReadNumber(trimmed, i, hour)) {
        SetNow();
        hour = GetHour();
        minute = GetMinute();
        Set(hour, minute, 0);
        return;
    }
    // The separator written by Format is read as well as ':'.
    qsizetype j = i;
    if (ReadSeparator(trimmed, j) && ReadNumber(trimmed, j, minute)) {
        i = j;
        if (ReadSeparator(trimmed, j) && ReadNumber(trimmed, j, second))
            i = j;
    }
    const QString word = trimmed.mid(i).trimmed();

    // An hour above 12 is on the 24-hour clock, and so is a text that carries
    // the 24-hour suffix of win.ini (s2359 where iTime sets that clock).
    // Otherwise a morning or afternoon mark tells the half of the day, and a
    // text without one is taken as written (12:30 is noon).
    const QString suffix24 = GetIntlTime() != 0 ? GetIntlPMString().trimmed() : QString();
    const bool clock24 = !suffix24.isEmpty() && CommonPrefix(word, suffix24) > 0;
    if (hour <= 12 && !clock24) {
        const int half = HalfOfDay(word);
        if (half > 0 && hour < 12)
            hour += 12;
        else if (half < 0 && hour == 12)
            hour = 0;
    }
    if (!bSeconds)
        second = 0;
    // 24:00, the end of the day, as the 24-hour clock writes it.
    if (hour == 24 && minute == 0 && second == 0) {
        m_seconds = kEndOfDay;
        return;
    }
    Set(hour, minute, second);
}
