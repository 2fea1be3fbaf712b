#pragma once
// A desktop entry's Exec line as an argument vector. The line is split as
// the desktop entry rules say (blanks separate arguments; a double-quoted
// argument keeps its blanks, and in it \" \` \$ \\ stand for the character),
// never by a shell; the file goes in as one whole argument in place of the
// field code that takes files (%f %F %u %U), and is appended when the line
// has none. %i gives "--icon" and the icon only when one is given (never
// here), %c the entry's name, %k the entry's path, %% a '%'; the deprecated
// codes are dropped.
#include <QString>
#include <QStringList>

#include <optional>

// None when the line is empty or a quote is left open. An empty file gives
// the line's own arguments without any file.
std::optional<QStringList> DesktopExecArguments(const QString& exec, const QString& file, const QString& name,
                                                const QString& entryPath);
