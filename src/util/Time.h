#pragma once
// A time of day: seconds since local midnight in one unsigned 32-bit number.
// 86400 is the end of the day (24:00); 0x7FFFFFFF and above is no time.
// Arithmetic wraps at midnight and answers the whole days carried or borrowed,
// so that callers can move a Date along. Texts follow the [Intl] clock,
// leading zero, separator and suffixes; a formatted time always parses back.
#include <QString>

#include <compare>
#include <cstdint>

class Time {
public:
    static constexpr std::uint32_t kEndOfDay = 86400;
    static constexpr std::uint32_t kNull = 0x7FFFFFFF;

    // FormatEx flags: the low word asks for seconds, the high word for the 24-hour clock.
    static constexpr std::uint32_t kWithSeconds = 0x00000001;
    static constexpr std::uint32_t k24Hour = 0x00010000;

    Time();                                    // now
    explicit Time(std::uint32_t seconds) { SetSeconds(seconds); }
    Time(unsigned hour, unsigned minute, unsigned second) { Set(hour, minute, second); }
    Time(const QString& text, bool bSeconds) { Parse(text, bSeconds); }

    // Whether a typed text reads as a time as it is written: blank or "N/A"
    // (no time), or hours and perhaps minutes and seconds within their
    // ranges, followed by nothing but a morning, afternoon or 24-hour mark.
    static bool IsReadable(const QString& text);

    void SetNow();
    // Above 86399 gives 86400, except the null value.
    void SetSeconds(std::uint32_t seconds);
    // Hour 24 or more becomes 23, minute 60 or more 59, second 60 or more 0.
    void Set(unsigned hour, unsigned minute, unsigned second);
    void SetHour(unsigned hour) { Set(hour, GetMinute(), GetSecond()); }
    void SetMinute(unsigned minute) { Set(GetHour(), minute, GetSecond()); }
    void SetSecond(unsigned second) { Set(GetHour(), GetMinute(), second); }
    void SetNull() { m_seconds = kNull; }
    bool IsNull() const { return m_seconds >= kNull; }

    std::uint32_t GetSeconds() const { return m_seconds; }
    unsigned GetHour() const { return m_seconds / 3600; }
    unsigned GetMinute() const { return m_seconds % 3600 / 60; }
    unsigned GetSecond() const { return m_seconds % 60; }
    bool IsAM() const { return GetHour() <= 11; }
    bool IsPM() const { return !IsAM(); }
    void ToAM();   // an afternoon time moves 12 hours back
    void ToPM();   // a morning time moves 12 hours on

    // In place; each answers the days carried (Add) or borrowed (Subtract).
    // A sum on a midnight is 00:00 of the day it reached; a difference on a
    // midnight reads as 24:00 of the earlier day. A null time stays null.
    int AddSeconds(std::uint32_t n);
    int AddMinutes(std::uint32_t n);
    int AddHours(std::uint32_t n);
    int SubtractMinutes(std::uint32_t n);
    int SubtractHours(std::uint32_t n);

    // (this + other) modulo 86400.
    Time operator+(const Time& other) const;
    // The seconds from other to this; this must not be earlier (internal error).
    std::uint32_t operator-(const Time& other) const;

    friend bool operator==(const Time& a, const Time& b) { return a.m_seconds == b.m_seconds; }
    friend std::strong_ordering operator<=>(const Time& a, const Time& b) { return a.m_seconds <=> b.m_seconds; }

    // Flags as above; "N/A" when null. At most 29 characters.
    QString FormatEx(std::uint32_t flags, bool bLeadZero) const;
    // By [Intl] iTime and iTLZero.
    QString Format(bool bSeconds = false) const;
    // Without seconds, lower case, the suffix cut to its first letter: 9:30a.
    QString FormatCompact() const;
    // 24-hour clock, leading zero, no suffix: 14:05 or 14:05:09.
    QString Format24(bool bSeconds = false) const;
    // Empty text or a beginning of "N/A" gives no time; text without a number
    // gives the current hour and minute. Seconds are kept when asked.
    void Parse(const QString& text, bool bSeconds);

    // The suffixes that Format writes on the 12-hour clock: s1159 and s2359,
    // or "AM" and "PM" when those cannot tell morning from afternoon.
    static QString MorningSuffix();
    static QString AfternoonSuffix();

private:
    std::uint32_t m_seconds = 0;
};
