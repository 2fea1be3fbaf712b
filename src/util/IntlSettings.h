#pragma once
// The international settings of win.ini [Intl]: read once at start-up into one
// record and again whenever the section changes. A missing or out-of-range
// value silently gives the entry's default.
#include <QChar>
#include <QString>

#include <cstdint>
#include <span>

// An integer setting: its key, default and accepted range.
struct IniIntSetting {
    const char* key;
    std::int16_t defaultValue;
    std::int16_t minimum;
    std::int16_t maximum;
};

// A string setting: its key, default and the room of its value (size - 1 characters kept).
struct IniStringSetting {
    const char* key;
    const char* defaultValue;
    int size;
};

// The win.ini integer (default when missing); a value outside the entry's range gives the default.
std::int16_t ReadWinIniIntSetting(const QString& section, const IniIntSetting& entry);
// The win.ini string, at most size - 1 characters; an empty result gives the default.
QString ReadWinIniStringSetting(const QString& section, const IniStringSetting& entry);
// Every entry in table order into values (values has room for each entry).
void ReadWinIniIntSettings(const QString& section, std::span<const IniIntSetting> table,
                           std::span<std::int16_t> values);
void ReadWinIniStringSettings(const QString& section, std::span<const IniStringSetting> table,
                              std::span<QString> values);

// Reads the [Intl] record. Until the first load the record holds the defaults.
void LoadIntlSettings();
// Reloads when the changed section is unnamed or "Intl" (any case).
void ReloadIntlSettings(const QString& section = QString());

int GetIntlCurrDigits();         // iCurrDigits: decimals of the currency picture "C"
int GetIntlCurrency();           // iCurrency: place of the symbol in positive amounts
int GetIntlNegCurr();            // iNegCurr: pattern of negative amounts, 0-10
int GetIntlTime();               // iTime: 0 the 12-hour clock, other the 24-hour clock
int GetIntlTLZero();             // iTLZero: leading zero of the hour
QString GetIntlCurrencySymbol(); // sCurrency
QString GetIntlAMString();       // s1159, as set (may be empty)
QString GetIntlPMString();       // s2359, as set (may be empty)
QString GetIntlShortDate();      // sShortDate, the short-date picture
QChar GetIntlDecimalChar();      // first character of sDecimal
QChar GetIntlTimeSep();          // first character of sTime
