#pragma once
// Starting the outside programs from their argument vectors, through the
// shell layer: a program that cannot be found, cannot start or ends with a
// failure status is told to the user with its name and answered false.
#include <QStringList>

class QWidget;

// Starts the program and does not wait (a word processor opening a file).
bool StartOutsideProgram(QWidget* parent, const QStringList& argv);
// Runs the program to its end (a fax queued, a page sent, a file converted).
bool RunOutsideProgram(QWidget* parent, const QStringList& argv, int timeoutMs);

inline constexpr int kOutsideRunTimeoutMs = 120000;
