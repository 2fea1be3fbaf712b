#pragma once
// The dial string of a stored phone number: the digits and dial characters
// that go to the modem (inside its dial command) or to fax software, made
// from the number as the user typed it, its dial format (DialFormat.h) and
// the telephone settings of [Dial].
//
// The number is filtered (digits, letters, '#', ',' and blanks are kept), cut
// before a " x" extension marker, put in capitals and its letters turned into
// keypad digits (Z has none and stays). Its length then decides whether it
// is a local number, one with the local area code, or a long one; the dial
// format picks the body from that, and every format but Number and
// Extension is wrapped in the PBX prefix and the access codes of its kind.
#include <QString>

#include <cstdint>

// The [Dial] settings the builder reads.
struct DialRules {
    QString curAreaCode;
    QString locAreaCode;
    QString countryCode;
    QString intlCode;
    std::uint16_t phoneLength = 7;
    std::uint16_t extDigits = 4;
    QString pbxPrefix;
    bool bUsePBXPrefix = false;
    QString accessPrefix, accessSuffix;
    bool bUseAccess = false;
    QString longAccessPrefix, longAccessSuffix;
    bool bUseLongAccess = false;
    QString intlAccessPrefix, intlAccessSuffix;
    bool bUseIntlAccess = false;
};

// The settings as they stand now (read afresh on every dialling, so a change
// in Dial Setup counts from the next number).
DialRules ReadDialRules();

// The dial string of a number; empty when the number holds nothing to dial
// (empty, or only characters that are left out): a prefix or access code
// alone is never dialled. Never fails, shows nothing.
QString BuildDialString(const QString& number, std::uint16_t dialFormat, const DialRules& rules);
// The same into out, whose storage is kept for the next one (a caller that
// builds many strings allocates once).
void BuildDialString(const QString& number, std::uint16_t dialFormat, const DialRules& rules, QString& out);
// The same with the settings read now.
QString BuildDialString(const QString& number, std::uint16_t dialFormat);
