#pragma once
// A runner for tests: knows the programs it is told are installed, records
// every call exactly (argument vector and standard input) and answers the
// exit code it is given.
#include "platform/mail/ProgramRunner.h"

#include <QList>
#include <QMap>

class FakeProgramRunner final : public ProgramRunner {
public:
    struct Call { QStringList argv; QByteArray input; };

    QString FindProgram(const QString& name) override { return installed.value(name); }
    ProgramResult Run(const QStringList& argv, const QByteArray& input, int timeoutMs) override
    {
        calls.append({argv, input});
        ProgramResult result;
        result.started = startable;
        result.finished = startable;
        result.exitCode = startable ? exitCode : -1;
        return result;
    }

    QMap<QString, QString> installed;   // program name -> path
    QList<Call> calls;
    int exitCode = 0;
    bool startable = true;
};
