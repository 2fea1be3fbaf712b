#include "platform/profile/IniFile.h"

#include "util/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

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
    if (!QDir().mkpath(info.absolutePath()))
        return false;

    int error = 0;
    const int lockFd = OpenFileRetrying(LockPath(), O_RDWR | O_CREAT, FileLockKind::Exclusive, error);
    if (lockFd < 0)
        return false;

    // Read again under the lock: another program may have written since our last read.
    IniDocument doc = Load();
    bool bDone = true;
    if (change(doc)) {
        QSaveFile out(m_path);
        bDone = out.open(QIODevice::WriteOnly) && out.write(doc.ToText()) >= 0 && out.commit();
    } else if (bRefusable) {
        bDone = false;
    }
    ::close(lockFd);
    return bDone;
}
