/*
 * Starts programs and opens documents through the shell layer and turns each outcome into a
 * number, with a warning box for failures. RunProgram splits its command line and hands it to
 * RunProgramArgs; RunDocument does the same with an executable file and gives other files to the
 * desktop's opener.
 */
#include "framework/base/ProgramRunner.h"

#include "platform/shell/Shell.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

constexpr unsigned kUnableToLoadId = 13825;

struct CodeText {
    int code;
    unsigned textId;
    // Such an entry is skipped for programs: code 31 gives text 13846 for a document but the
    // unknown-error text 13847 for a program.
    bool bDocumentOnly;
};

constexpr CodeText kCodeTexts[] = {
    {0, 13826, false}, {2, 13827, false}, {3, 13828, false}, {5, 13829, false}, {6, 13830, false},
    {8, 13831, false}, {10, 13832, false}, {11, 13833, false}, {12, 13834, false}, {13, 13835, false},
    {14, 13836, false}, {15, 13837, false}, {16, 13838, false}, {19, 13839, false}, {20, 13840, false},
    {26, 13841, true}, {27, 13842, true}, {28, 13843, true}, {29, 13844, true}, {30, 13845, true},
    {31, 13846, true},
};
constexpr unsigned kUnknownErrorId = 13847;
constexpr unsigned kNoProgramForTypeId = 14160;

void Report(const QString& what, int code, bool bDocument)
{
    const QByteArray name = what.toLocal8Bit();
    const QByteArray reason = RunErrorText(code, bDocument).toLocal8Bit();
    WarningBox(kUnableToLoadId, name.constData(), reason.constData());
}

} // namespace

QString RunErrorText(int code, bool bDocument)
{
    for (const CodeText& entry : kCodeTexts) {
        if (entry.code == code && (bDocument || !entry.bDocumentOnly))
            return LoadResString(entry.textId);
    }
    return LoadResString(kUnknownErrorId);
}

QString FindProgram(const QString& program) { return TheShell().FindProgram(program); }

int RunProgramArgs(const QString& program, const QStringList& args, bool bReport)
{
    int code = kRunOK;
    const QString path = FindProgram(program);
    // The failure is narrowed down here. A name with a slash whose directory is missing gives 3, a
    // file that exists but was not accepted as a program gives 11, and anything else gives 2. A
    // bare name skips the directory test.
    if (path.isEmpty()) {
        const QFileInfo info(program);
        if (program.contains(QLatin1Char('/')) && !info.dir().exists())
            code = kRunPathNotFound;
        else if (info.exists())
            code = kRunInvalidExe;
        else
            code = kRunFileNotFound;
    } else if (!TheShell().StartProgram(path, args)) {
        code = kRunInvalidExe;
    }
    // The trim removes the blank left behind the program name when there are no arguments.
    if (code < 32 && bReport)
        Report((program + QLatin1Char(' ') + args.join(QLatin1Char(' '))).trimmed(), code, false);
    return code;
}

int RunProgram(const QString& commandLine, int)
{
    const QStringList words = QProcess::splitCommand(commandLine);
    // An empty or blank command line yields no words, and front() must not be called on an empty
    // list.
    if (words.isEmpty()) {
        Report(commandLine, kRunFileNotFound, false);
        return kRunFileNotFound;
    }
    return RunProgramArgs(words.front(), words.mid(1));
}

int RunDocument(const QString& file, const QString&, const QString& parameters, const QString& directory, int)
{
    QString path = file;
    if (!directory.isEmpty() && QFileInfo(file).isRelative())
        path = directory + QLatin1Char('/') + file;
    // Tested on the joined path, while the report names the file as the caller gave it.
    if (!QFileInfo::exists(path)) {
        Report(file, kRunFileNotFound, true);
        return kRunFileNotFound;
    }
    // An executable with parameters is started; anything else goes to its association.
    const QFileInfo info(path);
    // Directories usually carry the execute permission too, so they are excluded here and go to
    // the opener.
    if (info.isExecutable() && !info.isDir())
        return RunProgramArgs(info.absoluteFilePath(), QProcess::splitCommand(parameters));
    switch (TheShell().OpenDocument(QUrl::fromLocalFile(info.absoluteFilePath()))) {
    case OpenResult::Opened: return kRunOK;
    case OpenResult::NotFound: Report(file, kRunFileNotFound, true); return kRunFileNotFound;
    // This case has a text of its own, 14160, instead of the one for code 31, but the caller gets
    // the same code as for NoOpener.
    case OpenResult::NoProgram: {
        const QByteArray name = file.toLocal8Bit();
        const QByteArray reason = LoadResString(kNoProgramForTypeId).toLocal8Bit();
        WarningBox(kUnableToLoadId, name.constData(), reason.constData());
        return kRunNoAssociation;
    }
    case OpenResult::NoOpener: break;
    }
    Report(file, kRunNoAssociation, true);
    return kRunNoAssociation;
}
