#include "platform/profile/IniFile.h"

#include "util/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings hold the password's hash: what this file creates is the user's
// alone. Directories that exist already keep their modes.
constexpr mode_t kDirMode = 0700;
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool MakeOwnDirectories(const QString& dir)
{
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !MakeOwnDirectories(parent))
        return false;
    return ::mkdir(QFile::encodeName(clean).constData(), kDirMode) == 0 || QFileInfo(clean).isDir();
}

// The companion lock file, made the user's alone when missing.
void CreateOwnFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

IniDocument IniFile::Load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument(file.readAll());
}

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const
{
    return Load().Read(section, key);
}

QStringList IniFile::Sections() const { return Load().Sections(); }

QStringList IniFile::Keys(const QString& section) const { return Load().Keys(section); }

bool IniFile::Write(const QString& section, const QString& key, const QString& value)
{
    if (!IniDocument::IsWritableName(section, key, value))
        return false;
    return Update([&](IniDocument& doc) { return doc.Write(section, key, value); }, true);
}

bool IniFile::RemoveKey(const QString& section, const QString& key)
{
    return Update([&](IniDocument& doc) { return doc.RemoveKey(section, key); }, false);
}

bool IniFile::RemoveSection(const QString& section)
{
    return Update([&](IniDocument& doc) { return doc.RemoveSection(section); }, false);
}

bool IniFile::Update(const std::function<bool(IniDocument&)>& change, bool bRefusable)
{
    const QFileInfo info(m_path);
    if (!MakeOwnDirectories(info.absolutePath()))
        return false;
    CreateOwnFile(LockPath());

    int error = 0;
    const int lockFd = OpenFileRetrying(LockPath(), O_RDWR | O_CREAT, FileLockKind::Exclusive, error);
    if (lockFd < 0)
        return false;

    // Read again under the lock: another program may have written since our last read.
    IniDocument doc = Load();
    bool bDone = true;
    if (change(doc)) {
        // A new file is the user's alone; an existing one keeps its mode.
        const bool bNew = !QFileInfo::exists(m_path);
        QSaveFile out(m_path);
        bDone = out.open(QIODevice::WriteOnly) && (!bNew || out.setPermissions(kFileMode))
                && out.write(doc.ToText()) >= 0 && out.commit();
    } else if (bRefusable) {
        bDone = false;
    }
    ::close(lockFd);
    return bDone;
}
