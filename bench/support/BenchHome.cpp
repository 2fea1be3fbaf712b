/*
 * Runs a benchmark program inside a temporary home: the environment first, then the application
 * and settings, then the table engine, then the caller's tables and the benchmarks. Shut-down
 * closes the layout table and the shared links before the engine.
 */
#include "BenchHome.h"

#include "browser/layout/LayoutVol.h"
#include "browser/links/LinksVol.h"
#include "platform/dbengine/DbSession.h"
#include "platform/profile/IniProfileBackend.h"
#include "util/Directories.h"
#include "util/OwnEventLoop.h"
#include "util/Seam.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

int RunBenchmarksInTempHome(int argc, char** argv, const std::function<bool()>& setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and the settings, so destroyed after them: the folder
    // outlives the object whose INI paths lie in it.
    const QTemporaryDir home;
    const QDir dir(home.path());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    OwnEventLoop ownLoop;   // the loop the program runs
    QApplication app(argc, argv);
    ownLoop.Release();
    IniProfileBackend settings(dir.filePath(QStringLiteral("TESSARY.INI")), dir.filePath(QStringLiteral("win.ini")));
    SeamScope<ProfileBackend> settingsScope(settings);
    if (!QDir().mkpath(GetDataDir()) || !OpenDatabaseWith(DbEngineOptions(), GetDataDir()))
        return 1;
    if (!setUp())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A layout table that fails to close aborts the program, so such a run cannot end with 0.
    if (GetLayoutVol().Close() != kDbOk)
        std::abort();
    LinksVol::CloseShared();
    CloseDatabase();
    return 0;
}
