#pragma once
// Settings of the private INI file and of win.ini, each with a default in code.
// Every read sees the file as it stands (while the program counts its event
// loop's turns, as the turn's first read found it, with this program's own
// writes), every write is written at once.
#include "util/ProfileBackend.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

constexpr int kMaxIniString = 2047;   // characters of a string read

// Private INI file.
int GetIniInt(const QString& section, const QString& key, int defaultValue);
bool WriteIniInt(const QString& section, const QString& key, int value);
QString GetIniString(const QString& section, const QString& key, const QString& defaultValue = QString());
// The buffer form: at most size - 1 characters (none for size 0 or 1).
QString GetIniStringBuf(const QString& section, const QString& key, const QString& defaultValue, int size);
bool WriteIniString(const QString& section, const QString& key, const QString& value);
// Keys of one section written as one change of the file (one write, one sync).
bool WriteIniStrings(const QString& section, const std::vector<std::pair<QString, QString>>& keys);
std::uint32_t GetIniULong(const QString& section, const QString& key, std::uint32_t defaultValue);
bool WriteIniULong(const QString& section, const QString& key, std::uint32_t value);
std::int32_t GetIniLong(const QString& section, const QString& key, std::int32_t defaultValue);
bool WriteIniLong(const QString& section, const QString& key, std::int32_t value);
QString GetProfileName();

// win.ini.
int GetWinIniInt(const QString& section, const QString& key, int defaultValue);
QString GetWinIniString(const QString& section, const QString& key, const QString& defaultValue = QString());
QString GetWinIniStringBuf(const QString& section, const QString& key, const QString& defaultValue, int size);
bool WriteWinIniInt(const QString& section, const QString& key, int value);
bool WriteWinIniString(const QString& section, const QString& key, const QString& value);
// Keys of one section written as one change of win.ini (one write, one sync).
bool WriteWinIniStrings(const QString& section, const std::vector<std::pair<QString, QString>>& keys);

// Every write answers whether it was stored. A write that fails tells the user
// once per file and run (warning 16940, naming the file); the caller only has
// to keep from reporting the setting as made.

// Either file, for code that is told which one to use.
QString GetProfileString(ProfileFile file, const QString& section, const QString& key,
                         const QString& defaultValue, int maxChars = kMaxIniString);
int GetProfileInt(ProfileFile file, const QString& section, const QString& key, int defaultValue);
bool WriteProfileString(ProfileFile file, const QString& section, const QString& key, const QString& value);

// Forgets which files' failed writes have been told (tests).
void ForgetReportedWriteFailures();

// The integer rule of the profile functions: the leading decimal number of the
// text (blanks and a sign allowed), 0 when it has none.
int LeadingInt(const QString& text);
