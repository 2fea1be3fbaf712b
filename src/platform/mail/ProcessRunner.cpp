/*
 * Finds helper programs and runs them, feeding standard input and waiting in a local event loop.
 * That loop also delivers the application's other events, so other code may run before Run
 * returns.
 */
#include "platform/mail/ProcessRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

QString ProcessRunner::FindProgram(const QString& name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())   // sendmail lives outside a user's PATH
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib"),
                                                      QStringLiteral("/sbin")});
    return found;
}

ProgramResult ProcessRunner::Run(const QStringList& argv, const QByteArray& input, int timeoutMs)
{
    ProgramResult result;
    if (argv.isEmpty())
        return result;
    // On the heap with the application as parent, because the process may outlive this call.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(argv.first());
    process->setArguments(argv.mid(1));
    process->start();
    // Starting has its own limit of ten seconds, apart from timeoutMs.
    if (!process->waitForStarted(10000)) {
        delete process;
        return result;
    }
    result.started = true;
    process->write(input);
    // Gives the program its end of input; one that reads to the end would otherwise keep waiting.
    process->closeWriteChannel();

    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    // If the process has already ended, no finished signal would come to stop the loop before the
    // timeout.
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    if (process->state() == QProcess::NotRunning) {
        result.finished = true;
        // A crash has no usable exit code and is reported as -1.
        result.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        delete process;
    } else {
        // It goes on by itself; the object goes when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }
    return result;
}
