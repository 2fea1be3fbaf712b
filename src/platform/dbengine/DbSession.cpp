// The one database session: the engine started once, the data directory as
// its working directory, the last-result word, the report of engine errors
// with their hints, the [Database] settings and the trace.
#include "platform/dbengine/DbSession.h"

#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>

// Keeps one engine in a file-wide pointer and one result word that the open, close and report
// steps share. Opening goes through StartSession, which starts a local engine and moves it into
// the pointer only once the start succeeded; closing stops it and empties the pointer. Those steps
// store their result in GnLastDbResult before calling ReportEngineError, because the report takes
// no result of its own and reads that word. The message text then comes from the live engine's
// error information when its code matches, else from the static result text.
DbResult GnLastDbResult = kDbOk;

namespace {

constexpr ErrorCode kErrNoSession = MakeErrorCode(kLibDb, 60, 1);

const QString kSection = QStringLiteral("Database");

std::unique_ptr<DbEngine> g_engine;   // the session's engine; none when closed
QString g_dbDir;
// The settings reader clamps to 0 or more, so a negative value in the settings cannot be mistaken
// for the unread state.
int g_debug = -1;                     // [Database] Debug; negative: not read yet

struct Hint {
    DbResult result;
    unsigned stringId;
};

// The hints shown under an engine error. The engine never answers the old
// language-driver (0x220B) and lock-file (0x2C06) results, so their hints
// are gone.
constexpr Hint kHints[] = {
    {2, 16932},
    {0x2805, 16932},
    {kDbErrTableInUse, 16930},
    {kDbErrTableLocked, 16930},
    {kDbErrCorrupt, 16931},
};

// Results the layer acts on without showing them.
constexpr DbResult kQuietResults[] = {
    kDbOk, kDbErrBof, kDbErrEof, kDbErrKeyOrRecDeleted, kDbErrNoCurrRec, kDbErrRecNotFound,
    kDbErrKeyViol, 0x2701, 0x272B, 0x2808,
};

bool StartSession(const DbEngineOptions& options, const QString& directory)
{
    // Set before the start, so GetDatabaseDir answers this directory even when the start fails,
    // and still after CloseDatabase.
    g_dbDir = directory;
    auto engine = std::make_unique<DbEngine>(options);
    GnLastDbResult = engine->Start();
    if (GnLastDbResult != kDbOk) {
        // The failed engine is still local here, so the report cannot reach its error information
        // through g_engine.
        ReportEngineError(MakeErrorCode(kLibDb, 60, 2));
        return false;
    }
    // Stored before the directory is set: a failure there is reported with this engine's own error
    // information, and CloseDatabase finds an engine to stop.
    g_engine = std::move(engine);
    GnLastDbResult = g_engine->SetWorkingDirectory(g_dbDir);
    if (GnLastDbResult != kDbOk) {
        ReportEngineError(MakeErrorCode(kLibDb, 60, 3));
        return false;   // the session stays open; the shut-down closes it
    }
    return true;
}

}   // namespace

bool OpenDatabase()
{
    DbEngineOptions options;
    // Only DELETE, in any case and with blanks around it, turns WAL off; any other value, a
    // misspelt one included, keeps it on.
    options.useWal = GetIniString(kSection, QStringLiteral("JournalMode"), QStringLiteral("WAL"))
                         .trimmed().compare(QStringLiteral("DELETE"), Qt::CaseInsensitive) != 0;
    return StartSession(options, GetDataDir());
}

bool OpenDatabaseWith(const DbEngineOptions& options, const QString& directory)
{
    return StartSession(options, directory);
}

bool CloseDatabase()
{
    if (!g_engine)
        return true;
    GnLastDbResult = g_engine->Stop();
    const DbResult result = GnLastDbResult;
    // Reported before the reset, since the error text is read from the engine. The engine is
    // dropped even when the stop failed, so a second call answers true.
    if (result != kDbOk)
        ReportEngineError(MakeErrorCode(kLibDb, 60, 4));
    g_engine.reset();
    return result == kDbOk;
}

bool IsDatabaseOpen()
{
    return g_engine != nullptr;
}

// The reference dies with the session: fetch it again after a close and reopen rather than keeping
// it.
DbEngine& GetDbHandle()
{
    if (!g_engine)
        ReportError(kErrNoSession, "%s", "GhDb");
    return *g_engine;
}

DbShareMode GetDbShareMode()
{
    return DbShareMode::Shared;
}

QString GetDatabaseDir()
{
    return g_dbDir;
}

bool IsQuietDbResult(DbResult result)
{
    for (DbResult quiet : kQuietResults)
        if (result == quiet)
            return true;
    return false;
}

DbResult ReportEngineError(ErrorCode code)
{
    const DbResult r = GnLastDbResult;
    if (IsQuietDbResult(r))
        return r;
    const QString message = TruncateChars(GetLastEngineError() + QLatin1Char('\n') + FormatErrorLocation(code), 511);
    ErrorBox("%s", message.toUtf8().constData());
    return r;
}

QString GetEngineErrorText(DbResult result)
{
    if (result == kDbErrEngineNotFound)
        return FormatResString(16934, AppIdentity::Title().toUtf8().constData());
    const DbErrorInfo info = g_engine ? g_engine->GetLastErrorInfo() : DbErrorInfo();
    // Compared before the test for success, so an older error held by the engine is never shown
    // for a different result.
    if (result != info.code)
        return FormatEngineError(DbEngine::GetResultText(result), result);
    if (info.code == kDbOk)
        return QString();
    QString text = FormatEngineError(info.text.left(127), info.code);
    for (const QString& line : info.context)
        if (!line.isEmpty())
            text += QLatin1Char('\n') + line.left(127);
    return text;
}

QString GetLastEngineError()
{
    return GetEngineErrorText(GnLastDbResult);
}

QString FormatEngineError(const QString& text, DbResult result)
{
    // The upper-casing binds to the suffix alone and leaves the text as it is: result 10 appends "
    // (A)".
    QString formatted = text + QStringLiteral(" (%1)").arg(result, 0, 16).toUpper();
    for (const Hint& hint : kHints)
        if (hint.result == result)
            formatted += QLatin1Char('\n') + LoadResString(hint.stringId);
    return formatted;
}

int GetCheckDuplicates()
{
    return GetIniInt(kSection, QStringLiteral("CheckDuplicates"), 0);
}

void SetCheckDuplicates(int value)
{
    WriteIniInt(kSection, QStringLiteral("CheckDuplicates"), value);
}

int GetSkipDuplicates()
{
    return GetIniInt(kSection, QStringLiteral("SkipDuplicates"), 0);
}

void SetSkipDuplicates(int value)
{
    WriteIniInt(kSection, QStringLiteral("SkipDuplicates"), value);
}

void DbTrace(const QString& text)
{
    if (g_debug < 0)
        g_debug = std::max(0, GetIniInt(kSection, QStringLiteral("Debug"), 0));
    if (g_debug > 0) {
        std::fputs(text.toUtf8().constData(), stderr);
        std::fflush(stderr);
    }
}

void DbTraceF(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    FormatToBufferV(buffer, sizeof buffer, format, args);
    va_end(args);
    // The arguments are formatted even when the trace is off, because the setting is tested only
    // in DbTrace.
    DbTrace(QString::fromUtf8(buffer) + QLatin1Char('\n'));
}

void ResetDbTraceSetting()
{
    g_debug = -1;
}
