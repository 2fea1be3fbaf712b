#pragma once
// The [Dial] and [User Information] settings of the private INI file that the
// dialling dialogs read and write, each with its default. Integers are read
// as unsigned 16-bit values; writers store what they are given, unchecked.
// [Serial Ports] COM1 to COM4 name the device each port stands for.
#include <QString>

#include <cstdint>

QString GetDialPrefix();            void SetDialPrefix(const QString& value);
QString GetDialSuffix();            void SetDialSuffix(const QString& value);
QString GetDialHangup();            void SetDialHangup(const QString& value);
std::uint16_t GetDialBaudRate();    void SetDialBaudRate(std::uint16_t value);   // index into GanBauds
std::uint16_t GetDialComPort();     void SetDialComPort(std::uint16_t value);    // 0-3 COM1-COM4, 4 none
QString GetCurAreaCode();           void SetCurAreaCode(const QString& value);
QString GetLocAreaCode();           void SetLocAreaCode(const QString& value);
QString GetCountryCode();           void SetCountryCode(const QString& value);
QString GetIntlCode();              void SetIntlCode(const QString& value);
std::uint16_t GetExtDigits();       void SetExtDigits(std::uint16_t value);
std::uint16_t GetPhoneLength();     void SetPhoneLength(std::uint16_t value);
QString GetPBXPrefix();             void SetPBXPrefix(const QString& value);
bool GetUsePBXPrefix();             void SetUsePBXPrefix(bool value);
QString GetAccessPrefix();          void SetAccessPrefix(const QString& value);
QString GetAccessSuffix();          void SetAccessSuffix(const QString& value);
bool GetUseAccess();                void SetUseAccess(bool value);
QString GetLongAccessPrefix();      void SetLongAccessPrefix(const QString& value);
QString GetLongAccessSuffix();      void SetLongAccessSuffix(const QString& value);
bool GetUseLongAccess();            void SetUseLongAccess(bool value);
QString GetIntlAccessPrefix();      void SetIntlAccessPrefix(const QString& value);
QString GetIntlAccessSuffix();      void SetIntlAccessSuffix(const QString& value);
bool GetUseIntlAccess();            void SetUseIntlAccess(bool value);
std::uint16_t GetLastFormat();      void SetLastFormat(std::uint16_t value);
std::uint16_t GetLastFaxFormat();   void SetLastFaxFormat(std::uint16_t value);
std::uint16_t GetLastPagerFormat(); void SetLastPagerFormat(std::uint16_t value);

QString GetUserName();              void SetUserName(const QString& value);
QString GetCompanyName();           void SetCompanyName(const QString& value);
// UserName, or Company when the user name is empty.
QString GetUserOrCompanyName();

// The device path of port index 0-3 ([Serial Ports] COM1 to COM4, by
// default /dev/ttyS0 to /dev/ttyS3).
QString GetComPortDevice(unsigned portIndex);
void SetComPortDevice(unsigned portIndex, const QString& devicePath);
