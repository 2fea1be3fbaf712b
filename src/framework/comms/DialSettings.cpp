/*
 * Reads and writes the dialling, user and serial port settings through the profile functions.
 * Nothing is cached here: a getter reads its entry anew, with a default for a missing one, and a
 * setter writes at once. Text and SetText take the section, while Word and SetWord work on the
 * Dial section alone. Only the getters of baud rate and port check the range of what they read.
 */
#include "framework/comms/DialSettings.h"

#include "util/Profile.h"

namespace {

// Built during static initialisation, so constructors of global objects in other source files must
// not call the functions below.
const QString kDial = QStringLiteral("Dial");
const QString kUserInfo = QStringLiteral("User Information");
const QString kSerialPorts = QStringLiteral("Serial Ports");

QString Text(const QString& section, const char* key, const char* def)
{
    return GetIniString(section, QLatin1String(key), QLatin1String(def));
}
void SetText(const QString& section, const char* key, const QString& value)
{
    WriteIniString(section, QLatin1String(key), value);
}
// The cast keeps the low 16 bits: -1 comes out as 65535, and 65537 as 1.
std::uint16_t Word(const char* key, std::uint16_t def)
{
    return std::uint16_t(GetIniInt(kDial, QLatin1String(key), def));
}
void SetWord(const char* key, int value)
{
    WriteIniInt(kDial, QLatin1String(key), value);
}

} // namespace

// ATDT is the modem command for tone dialling, and ATH0 below the one for hanging up.
QString GetDialPrefix() { return Text(kDial, "Prefix", "ATDT"); }
void SetDialPrefix(const QString& value) { SetText(kDial, "Prefix", value); }
QString GetDialSuffix() { return Text(kDial, "Suffix", ""); }
void SetDialSuffix(const QString& value) { SetText(kDial, "Suffix", value); }
QString GetDialHangup() { return Text(kDial, "Hangup", "ATH0"); }
void SetDialHangup(const QString& value) { SetText(kDial, "Hangup", value); }

std::uint16_t GetDialBaudRate()
{
    // Valid indexes are 0 to 7. A stored 9 reads as 4, and the entry in the file stays as it is.
    std::uint16_t index = Word("BaudRate", 4);
    return index > 7 ? 4 : index;
}
void SetDialBaudRate(std::uint16_t value) { SetWord("BaudRate", value); }

std::uint16_t GetDialComPort()
{
    // 4 is a valid value meaning no port, so only 5 and above fall back to 1, which is COM2.
    std::uint16_t index = Word("ComPort", 1);
    return index > 4 ? 1 : index;
}
void SetDialComPort(std::uint16_t value) { SetWord("ComPort", value); }

// Both area codes have the same default, so they are equal until one of them is written.
QString GetCurAreaCode() { return Text(kDial, "CurAreaCode", "206"); }
void SetCurAreaCode(const QString& value) { SetText(kDial, "CurAreaCode", value); }
QString GetLocAreaCode() { return Text(kDial, "LocAreaCode", "206"); }
void SetLocAreaCode(const QString& value) { SetText(kDial, "LocAreaCode", value); }
QString GetCountryCode() { return Text(kDial, "CountryCode", "1"); }
void SetCountryCode(const QString& value) { SetText(kDial, "CountryCode", value); }
QString GetIntlCode() { return Text(kDial, "IntlCode", "011"); }
void SetIntlCode(const QString& value) { SetText(kDial, "IntlCode", value); }
std::uint16_t GetExtDigits() { return Word("ExtDigits", 4); }
void SetExtDigits(std::uint16_t value) { SetWord("ExtDigits", value); }
// Not checked, like the extension digits above: a stored 0 or 60000 comes back unchanged.
std::uint16_t GetPhoneLength() { return Word("PhoneLength", 7); }
void SetPhoneLength(std::uint16_t value) { SetWord("PhoneLength", value); }
QString GetPBXPrefix() { return Text(kDial, "PBXPrefix", "9"); }
void SetPBXPrefix(const QString& value) { SetText(kDial, "PBXPrefix", value); }
// Any value but 0 counts as true, tested after the cut to 16 bits. The setter writes only 1 or 0.
bool GetUsePBXPrefix() { return Word("UsePBXPrefix", 0) != 0; }
void SetUsePBXPrefix(bool value) { SetWord("UsePBXPrefix", value ? 1 : 0); }
// The texts come back whether or not the matching Use flag is set; the caller has to ask the flag
// itself. The same holds for the long distance and international pairs below.
QString GetAccessPrefix() { return Text(kDial, "AccessPrefix", ""); }
void SetAccessPrefix(const QString& value) { SetText(kDial, "AccessPrefix", value); }
QString GetAccessSuffix() { return Text(kDial, "AccessSuffix", ""); }
void SetAccessSuffix(const QString& value) { SetText(kDial, "AccessSuffix", value); }
bool GetUseAccess() { return Word("UseAccess", 0) != 0; }
void SetUseAccess(bool value) { SetWord("UseAccess", value ? 1 : 0); }
QString GetLongAccessPrefix() { return Text(kDial, "LongAccessPrefix", ""); }
void SetLongAccessPrefix(const QString& value) { SetText(kDial, "LongAccessPrefix", value); }
QString GetLongAccessSuffix() { return Text(kDial, "LongAccessSuffix", ""); }
void SetLongAccessSuffix(const QString& value) { SetText(kDial, "LongAccessSuffix", value); }
bool GetUseLongAccess() { return Word("UseLongAccess", 0) != 0; }
void SetUseLongAccess(bool value) { SetWord("UseLongAccess", value ? 1 : 0); }
QString GetIntlAccessPrefix() { return Text(kDial, "IntlAccessPrefix", ""); }
void SetIntlAccessPrefix(const QString& value) { SetText(kDial, "IntlAccessPrefix", value); }
QString GetIntlAccessSuffix() { return Text(kDial, "IntlAccessSuffix", ""); }
void SetIntlAccessSuffix(const QString& value) { SetText(kDial, "IntlAccessSuffix", value); }
bool GetUseIntlAccess() { return Word("UseIntlAccess", 0) != 0; }
void SetUseIntlAccess(bool value) { SetWord("UseIntlAccess", value ? 1 : 0); }
// The three last formats have separate keys and no range check, so a caller that uses one as an
// index must check it first.
std::uint16_t GetLastFormat() { return Word("LastFormat", 0); }
void SetLastFormat(std::uint16_t value) { SetWord("LastFormat", value); }
std::uint16_t GetLastFaxFormat() { return Word("LastFaxFormat", 0); }
void SetLastFaxFormat(std::uint16_t value) { SetWord("LastFaxFormat", value); }
std::uint16_t GetLastPagerFormat() { return Word("LastPagerFormat", 0); }
void SetLastPagerFormat(std::uint16_t value) { SetWord("LastPagerFormat", value); }

QString GetUserName() { return Text(kUserInfo, "UserName", ""); }
void SetUserName(const QString& value) { SetText(kUserInfo, "UserName", value); }
QString GetCompanyName() { return Text(kUserInfo, "Company", ""); }
void SetCompanyName(const QString& value) { SetText(kUserInfo, "Company", value); }

// Read anew on each call. When both entries are empty, the result is empty too.
QString GetUserOrCompanyName()
{
    QString name = GetUserName();
    return name.isEmpty() ? GetCompanyName() : name;
}

// The key counts from 1 and the default device from 0: index 0 is COM1 with /dev/ttyS0, index 3 is
// COM4 with /dev/ttyS3. The index is not checked, so the "no port" value 4 has to be ruled out by
// the caller.
QString GetComPortDevice(unsigned portIndex)
{
    QString key = QStringLiteral("COM%1").arg(portIndex + 1);
    return GetIniString(kSerialPorts, key, QStringLiteral("/dev/ttyS%1").arg(portIndex));
}

void SetComPortDevice(unsigned portIndex, const QString& devicePath)
{
    // The key must be formed just as in GetComPortDevice, or the written device would not be found
    // again.
    WriteIniString(kSerialPorts, QStringLiteral("COM%1").arg(portIndex + 1), devicePath);
}
