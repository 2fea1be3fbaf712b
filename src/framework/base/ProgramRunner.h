#pragma once
// Starting other programs and opening documents through the shell layer,
// always with an argument vector (never through a shell). Both answer a code
// as the program always has: 32 or more is success; below it the warning
// 13825 "Unable to load %s.  %s" has been shown with the command and the text
// for the code.
#include <QString>
#include <QStringList>

enum : int { kRunOK = 33, kRunFileNotFound = 2, kRunPathNotFound = 3, kRunInvalidExe = 11,
             kRunNoAssociation = 31 };

// The command text is split like a shell would split words (quotes kept
// together), but nothing in it is run by a shell.
int RunProgram(const QString& commandLine, int showCmd);
int RunProgramArgs(const QString& program, const QStringList& args, bool bReport = true);
// Opens the file with the desktop's association; no program set for its
// type answers kRunNoAssociation.
int RunDocument(const QString& file, const QString& operation, const QString& parameters,
                const QString& directory, int showCmd);
// The text for a start code (strings 13826 to 13847).
QString RunErrorText(int code, bool bDocument);
// The program's executable path (the shell's answer); empty when there is none.
QString FindProgram(const QString& program);
