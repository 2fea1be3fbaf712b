#pragma once
// Programs through QProcess. A program still running when the time is up
// (a mail composer that stays in the foreground) is left running, not killed.
#include "platform/mail/ProgramRunner.h"

class ProcessRunner final : public ProgramRunner {
public:
    QString FindProgram(const QString& name) override;
    ProgramResult Run(const QStringList& argv, const QByteArray& input, int timeoutMs) override;
};
