#pragma once
// tsl: what users start. When the main program already runs (its service
// answers) it is asked to come to the front; otherwise the welcome dialog
// shows while tessary, from tsl's own directory, is started with tsl's
// arguments as they are. The dialog stays until the new program's service
// answers, the program ends, or kStartWaitMs pass.
//
// The exit code is 0 when the program started or was brought to the front,
// or ended well before its service answered (a maintenance switch); 1 when
// it could not be started (after the message saying so) or ended with a
// failure before it answered (it said why itself).
#include <QString>
#include <QStringList>

class Launcher {
public:
    static constexpr int kStartWaitMs = 30000;
    static constexpr int kPollMs = 100;
    static constexpr int kAnswerTimeoutMs = 5000;
    static constexpr int kExitStarted = 0;
    static constexpr int kExitNotStarted = 1;

    // programDir: the directory that holds tessary.
    Launcher(const QString& programDir, const QStringList& arguments);

    int Run();

    static QString ProgramPath(const QString& programDir);
    // Whether the arguments ask for the usage text, and that text.
    static bool AsksForUsage(const QStringList& arguments);
    static QString UsageText();
    static QString AlreadyRunningText();
    static QString CannotRunText();

private:
    enum class HandOver { NotRunning, Activated, NoWindow };
    HandOver HandOverToRunning();
    // Whether the program's service answers a conversation.
    static bool ServiceAnswers();
    // Whether the started program ended, and with which exit code (128 and
    // the signal's number for one a signal ended; 0 where it is not known).
    static bool ProcessEnded(qint64 pid, int* exitCode);
    int WaitForStart(qint64 pid);
    static void ShowLauncherMessage(const QString& text);

    QString m_programDir;
    QStringList m_arguments;
};
