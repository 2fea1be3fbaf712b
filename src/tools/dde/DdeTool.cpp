// tessary-dde: one conversation with a service of the inter-application
// protocol, for users' scripts and for tests.
//
//   tessary-dde [options] SERVICE TOPIC [STEP...]
//   tessary-dde [options] SERVICE TOPIC --script FILE      (FILE "-" is standard input)
//
// Steps on the command line: execute COMMAND | request ITEM | poke ITEM VALUE.
// Script lines: "execute COMMAND", "request ITEM", "poke ITEM=VALUE"; empty
// lines and lines beginning with '#' are skipped. With no step, only the
// initiate is tried.
//
// Options: --timeout MS (each step, default 60000), --format N (requests,
// default 1, text), --raw (request data exactly as sent; otherwise the
// closing NUL of a text is dropped and a line end added); --help (-h) and
// --version print and exit. Any other argument beginning with '-' is an
// unknown option, an error, unless it is a word of a step (poke Level -5);
// after "--" every argument is a name or a step.
//
// Exit status: 0 every step was answered with data or a positive
// acknowledgement; 1 a negative acknowledgement; 2 a usage error; 3 no
// server, or the initiate was refused; 4 a step timed out; 5 the connection
// broke. The steps stop at the first failure.
#include "platform/ipc/IpcClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

enum ExitCode { kExitOk = 0, kExitRefused = 1, kExitUsage = 2, kExitNoServer = 3, kExitTimeout = 4, kExitBroken = 5 };

struct Step { QString verb; QString item; QString value; };

struct Options {
    int timeoutMs = 60000;
    std::uint16_t format = CF_TEXT;
    bool raw = false;
    QString service;
    QString topic;
    QList<Step> steps;
};

void Complain(const QString& text)
{
    std::fprintf(stderr, "tessary-dde: %s\n", text.toLocal8Bit().constData());
}

constexpr char kUsage[] =
    "usage: tessary-dde [--timeout MS] [--format N] [--raw] SERVICE TOPIC\n"
    "                   [execute COMMAND | request ITEM | poke ITEM VALUE]...\n"
    "       tessary-dde [--timeout MS] [--format N] [--raw] SERVICE TOPIC --script FILE\n"
    "       tessary-dde --help | --version\n";

int Usage(const QString& why)
{
    Complain(why);
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

bool ReadScript(const QString& path, QList<Step>& steps, QString& error)
{
    QFile file;
    bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly | QIODevice::Text)
                                              : (file.setFileName(path), file.open(QIODevice::ReadOnly | QIODevice::Text));
    if (!opened) {
        error = QStringLiteral("cannot read the script %1").arg(path);
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int number = 0;
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++number;
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        qsizetype blank = line.indexOf(u' ');
        QString verb = (blank < 0 ? line : line.left(blank)).toLower();
        QString argument = blank < 0 ? QString() : line.mid(blank + 1);
        if (verb == QLatin1String("execute") || verb == QLatin1String("request")) {
            steps.append({verb, argument, {}});
        } else if (verb == QLatin1String("poke") && argument.contains(u'=')) {
            qsizetype eq = argument.indexOf(u'=');
            steps.append({verb, argument.left(eq), argument.mid(eq + 1)});
        } else {
            error = QStringLiteral("line %1 of the script is not a step").arg(number);
            return false;
        }
    }
    return true;
}

// Parses the command line; an exit code when it is not usable.
std::optional<int> ParseArguments(const QStringList& args, Options& options)
{
    QStringList rest;
    QString script;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (a == QLatin1String("--timeout") || a == QLatin1String("--format")) {
            std::optional<QString> v = value();
            bool ok = false;
            int n = v ? v->toInt(&ok) : 0;
            if (!ok || n < 0 || (a == QLatin1String("--format") && n > 0xFFFF))
                return Usage(QStringLiteral("%1 needs a number").arg(a));
            if (a == QLatin1String("--timeout"))
                options.timeoutMs = n;
            else
                options.format = std::uint16_t(n);
        } else if (a == QLatin1String("--raw")) {
            options.raw = true;
        } else if (a == QLatin1String("--script")) {
            std::optional<QString> v = value();
            if (!v)
                return Usage(QStringLiteral("--script needs a file"));
            script = *v;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return kExitOk;
        } else if (a == QLatin1String("--version")) {
            std::fputs("tessary-dde " TESSARY_VERSION "\n", stdout);
            return kExitOk;
        } else if (a == QLatin1String("--")) {
            rest += args.mid(i + 1);
            break;
        } else if (a.startsWith(u'-') && a != QLatin1String("-") && rest.size() < 2) {
            return Usage(QStringLiteral("unknown option %1").arg(a));
        } else {
            rest += a;
        }
    }
    if (rest.size() < 2)
        return Usage(QStringLiteral("a service and a topic are needed"));
    options.service = rest[0];
    options.topic = rest[1];
    for (qsizetype i = 2; i < rest.size();) {
        QString verb = rest[i].toLower();
        qsizetype need = verb == QLatin1String("poke") ? 2 : 1;
        bool known = verb == QLatin1String("execute") || verb == QLatin1String("request") || verb == QLatin1String("poke");
        if (!known && verb.startsWith(u'-'))
            return Usage(QStringLiteral("unknown option %1").arg(rest[i]));
        if (!known || i + need >= rest.size())
            return Usage(QStringLiteral("\"%1\" is not a complete step").arg(rest[i]));
        Step step {verb, rest[i + 1], need == 2 ? rest[i + 2] : QString()};
        options.steps.append(step);
        i += need + 1;
    }
    if (!script.isEmpty()) {
        if (!options.steps.isEmpty())
            return Usage(QStringLiteral("steps and --script do not go together"));
        QString error;
        if (!ReadScript(script, options.steps, error)) {
            Complain(error);
            return kExitUsage;
        }
    }
    return std::nullopt;
}

int ExitFor(IpcResult result)
{
    switch (result) {
    case IpcResult::Ok: return kExitOk;
    case IpcResult::Refused: return kExitRefused;
    case IpcResult::NoServer: return kExitNoServer;
    case IpcResult::Timeout: return kExitTimeout;
    case IpcResult::TooLong: return kExitUsage;
    default: return kExitBroken;
    }
}

QString Describe(IpcResult result)
{
    switch (result) {
    case IpcResult::Refused: return QStringLiteral("negative acknowledgement");
    case IpcResult::NoServer: return QStringLiteral("no server answers");
    case IpcResult::Timeout: return QStringLiteral("no answer in time");
    case IpcResult::TooLong: return QStringLiteral("too long for one message");
    default: return QStringLiteral("the connection broke");
    }
}

int Run(const Options& options)
{
    IpcClient client;
    IpcResult result = client.Connect(options.service, options.topic, qMax(options.timeoutMs, 1));
    if (result != IpcResult::Ok) {
        Complain(QStringLiteral("service \"%1\", topic \"%2\": %3").arg(options.service, options.topic,
                 result == IpcResult::Refused ? QStringLiteral("the conversation was refused") : Describe(result)));
        return result == IpcResult::Refused ? kExitNoServer : ExitFor(result);
    }
    int exitCode = kExitOk;
    for (const Step& step : options.steps) {
        QByteArray data;
        if (step.verb == QLatin1String("execute")) {
            result = client.Execute(step.item, qMax(options.timeoutMs, 1));
        } else if (step.verb == QLatin1String("request")) {
            result = client.Request(options.format, step.item, qMax(options.timeoutMs, 1), &data);
        } else {
            QByteArray value = step.value.toUtf8();
            value.append('\0');
            result = client.Poke(step.item, CF_TEXT, value, qMax(options.timeoutMs, 1));
        }
        if (result != IpcResult::Ok) {
            Complain(QStringLiteral("%1 \"%2\": %3").arg(step.verb, step.item, Describe(result)));
            exitCode = ExitFor(result);
            break;
        }
        if (step.verb == QLatin1String("request")) {
            if (!options.raw) {
                if (data.endsWith('\0'))
                    data.chop(1);
                data.append('\n');
            }
            std::fwrite(data.constData(), 1, size_t(data.size()), stdout);
            std::fflush(stdout);
        }
    }
    client.Terminate();
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (std::optional<int> failed = ParseArguments(QCoreApplication::arguments(), options))
        return *failed;
    return Run(options);
}
