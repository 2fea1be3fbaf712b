/*
 * Routes settings calls to one of two IniFile objects, the private file or win.ini, with File()
 * choosing on each call. Both live as long as the backend, so the parsed text and stamp that each
 * keeps serve later reads; locking, parsing and failure results are theirs.
 */
#include "platform/profile/IniProfileBackend.h"

#include "util/Directories.h"

IniProfileBackend::IniProfileBackend(const QString& privatePath, const QString& winIniPath)
    : m_private(privatePath), m_winIni(winIniPath)
{
}

// The directory must end in its separator: the name is appended as it is.
QString IniProfileBackend::DefaultWinIniPath() { return GetConfigDir() + QStringLiteral("win.ini"); }

std::optional<QString> IniProfileBackend::Read(ProfileFile file, const QString& section, const QString& key)
{
    return File(file).Read(section, key);
}

bool IniProfileBackend::Write(ProfileFile file, const QString& section, const QString& key, const QString& value)
{
    return File(file).Write(section, key, value);
}

bool IniProfileBackend::WriteKeys(ProfileFile file, const QString& section,
                                  const std::vector<std::pair<QString, QString>>& keys)
{
    return File(file).WriteKeys(section, keys);
}

bool IniProfileBackend::RemoveKey(ProfileFile file, const QString& section, const QString& key)
{
    return File(file).RemoveKey(section, key);
}

bool IniProfileBackend::RemoveSection(ProfileFile file, const QString& section)
{
    return File(file).RemoveSection(section);
}

QStringList IniProfileBackend::Keys(ProfileFile file, const QString& section) { return File(file).Keys(section); }

QStringList IniProfileBackend::Sections(ProfileFile file) { return File(file).Sections(); }

// The path as given to the constructor, with symbolic links not followed.
QString IniProfileBackend::FilePath(ProfileFile file) { return File(file).FilePath(); }
