#pragma once
// A long operation's busy scope: the outermost scope disables the window
// underneath and makes the "Please Wait" dialog, which appears from the
// second step on; inner scopes only change its text. The operation polls
// IsCancelled between units of work.
#include <QString>

class BusyScope {
public:
    explicit BusyScope(unsigned stringId);
    explicit BusyScope(const QString& text);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Shows the text with the current step count, then counts one step.
    // The text's one number conversion (%d, %ld, %u ...) takes the count;
    // nothing else in it is read as a format.
    void Step();
    // Shows how far the work is: done of total (bytes read of a file ...).
    void SetPosition(qint64 done, qint64 total);
    // Lets the program handle what is waiting, without waiting for more, and
    // answers whether Cancel was chosen or the program was asked to quit.
    bool IsCancelled();

    static bool IsActive();
    // The quit request seen during the outermost scope (it stays queued for the program).
    static bool QuitRequested();

    static QString FormatStepText(const QString& text, long step);

private:
    void Enter();

    long m_step = 1;
    QString m_text;
};
