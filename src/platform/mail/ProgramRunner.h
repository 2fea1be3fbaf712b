#pragma once
// How the mail layer runs its helper programs: an argument vector (never a
// shell), optional standard input, and the exit code. ProcessRunner runs
// real programs; FakeProgramRunner records the calls in tests.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct ProgramResult {
    bool started = false;
    bool finished = false;   // false: still running when the time was up
    int exitCode = -1;
};

class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // The full path of an installed program, or empty.
    virtual QString FindProgram(const QString& name) = 0;
    // Runs argv[0] with the other arguments, writes input to its standard
    // input and waits up to timeoutMs for it to end (the windows stay alive).
    virtual ProgramResult Run(const QStringList& argv, const QByteArray& input, int timeoutMs) = 0;
};
