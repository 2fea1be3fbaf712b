#pragma once
// The outside programs the contacts and the word processor work with: the
// outside word processors (to open letters and merged documents in), the
// fax managers (to send faxes) and the paging program, with the user's
// choices in [Preferences] and [CustomFaxManager].
//
// Both tables keep their four numbered entries. A program is started from
// its command template (CommandTemplate.h): an argument vector, never a
// shell. Entries 1 and 2 of both tables name no program of this system and
// are never offered; entry 3 of both is the user's own, given by a command
// template. Word-processor number 4 is the built-in word processor and
// fax-manager number 4 is none.
#include "modules/outside/CommandTemplate.h"

#include <QString>
#include <QStringList>

inline constexpr int kWordProcessorCount = 4;
inline constexpr int kBuiltInWordProcessor = 4;
inline constexpr int kFaxManagerTableSize = 4;
inline constexpr int kNoFaxManager = 4;
inline constexpr int kCustomEntry = 3;

struct WPInfo {
    int kind = 0;             // the entry's own index (0-3)
    QString name;             // shown in the Preferences list
    QString program;          // file name of the program to start
    QString key;              // [Preferences] key of its directory; + "Enabled" its installed flag
    QString openTemplate;     // opens %file; without a file, a new document
    QString printTemplate;    // prints %file on %printer; empty: the program cannot print unattended
    bool bInstalled = false;  // [Preferences] <key>Enabled
    QString directory;        // [Preferences] <key>, where the program is when not in PATH
};

struct FaxManagerInfo {
    int kind = 0;
    QString name;
    QString program;          // file name of the program
    QString sendTemplate;     // sends %file to %number (with %name and %company)
};

// A copy of entry 0-3 with its installed flag and directory from the
// settings; the custom entry's template is read each time. An index of 4 or
// more is an internal error.
WPInfo GetWPInfo(int index);
// Writes the entry's directory and installed flag.
void SetWPInfo(const WPInfo& info, int index);
// Whether the entry names a program of this system (entries 1 and 2 never do).
bool IsWordProcessorOffered(int index);
// The argument vector that opens the document in the word processor (none:
// a new document): the program in its directory when one is set, else
// found in PATH.
QStringList GetWPCommandLine(const WPInfo& info, const QString& document = QString());
// The argument vector that prints the document on the queue; empty when the
// entry cannot print unattended.
QStringList GetWPPrintCommandLine(const WPInfo& info, const QString& document, const QString& printer);
// The custom word processor's command template ([Preferences] CustomWPCommand).
QString GetCustomWPCommand();
void SetCustomWPCommand(const QString& commandTemplate);

// 4 when the custom fax manager is fully defined, else 3.
int GetFaxManagerCount();
// [Preferences] FaxManager; a value that names no usable entry reads as 4.
int GetFaxManager();
bool HasFaxManager();
void SetFaxManager(int number);
// A copy of entry 0-3 (the custom one read from [CustomFaxManager]); an
// index not below the count is an internal error.
FaxManagerInfo GetFaxManagerInfo(int index);
bool IsFaxManagerOffered(int index);
// The manager's directory ([Preferences] <name>, "CustomFaxManager" for the
// custom one); number 4 means the configured manager; empty for none.
QString GetFaxManagerDir(int number = kNoFaxManager);
void SetFaxManagerDir(const QString& dir, int number = kNoFaxManager);
// The configured manager's program with its directory when one is set.
QString GetFaxManagerExePath();
// The configured manager's argument vector for one fax; empty when none.
QStringList GetFaxCommandLine(const QString& document, const QString& number, const QString& name,
                              const QString& company);

// [CustomFaxManager] Name, ExeName and Arguments, read without surrounding blanks.
struct CustomFaxManager {
    QString name;
    QString exeName;
    QString arguments;
};
CustomFaxManager GetCustomFaxManager();
void SetCustomFaxManager(const CustomFaxManager& custom);

int GetDefaultWP();
void SetDefaultWP(int number);
// The word processor of ad-hoc letters; 1, 2 and anything not offered read as 4.
int GetAddHocWP();
void SetAddHocWP(int number);
bool GetDisableSound();
void SetDisableSound(bool bDisable);
bool GetUseOldReminders();
// The paging program's command template ([Preferences] PagingCommand), with
// %service, %pin and %message.
QString GetPagingCommand();
void SetPagingCommand(const QString& commandTemplate);
