/*
 * Answers from values set at run time, or from fallbacks worked out on each call and not stored.
 * An empty string counts as unset, so setting one brings the fallback back.
 */
#include "util/AppIdentity.h"

#include "util/ResString.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Function-local statics are built on first use, so calls made during static initialisation find a
// valid string.
QString& StoredTitle() { static QString s; return s; }
QString& StoredModulePath() { static QString s; return s; }
constexpr unsigned kAppTitleId = 57344;
}

QString AppIdentity::Title()
{
    if (!StoredTitle().isEmpty())
        return StoredTitle();
    QString title = LoadResString(kAppTitleId);
    return title.isEmpty() ? QStringLiteral("Tessary") : title;
}

QString AppIdentity::ModulePath()
{
    if (!StoredModulePath().isEmpty())
        return StoredModulePath();
    // applicationFilePath needs the application object; before it exists, the path comes from the
    // process's own link under /proc.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString AppIdentity::ExeFileName()
{
    // Only the last extension is removed: "/opt/foo.bar.bin" gives "foo.bar".
    return QFileInfo(ModulePath()).completeBaseName();
}

QString AppIdentity::StoredName() { return QStringLiteral("Tessary for Windows"); }

void AppIdentity::SetTitle(const QString& title) { StoredTitle() = title; }
void AppIdentity::SetModulePath(const QString& path) { StoredModulePath() = path; }
