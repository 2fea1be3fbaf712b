#pragma once
// The settings backend of the program: the private INI file and win.ini, each
// an IniFile. win.ini is a file of our own in the configuration directory,
// shared by the user's programs that read it.
#include "platform/profile/IniFile.h"
#include "util/ProfileBackend.h"

class IniProfileBackend final : public ProfileBackend {
public:
    IniProfileBackend(const QString& privatePath, const QString& winIniPath);

    // <configuration directory>win.ini.
    static QString DefaultWinIniPath();

    std::optional<QString> Read(ProfileFile file, const QString& section, const QString& key) override;
    bool Write(ProfileFile file, const QString& section, const QString& key, const QString& value) override;
    bool WriteKeys(ProfileFile file, const QString& section,
                   const std::vector<std::pair<QString, QString>>& keys) override;
    bool RemoveKey(ProfileFile file, const QString& section, const QString& key) override;
    bool RemoveSection(ProfileFile file, const QString& section) override;
    QStringList Keys(ProfileFile file, const QString& section) override;
    QStringList Sections(ProfileFile file) override;
    QString FilePath(ProfileFile file) override;

private:
    IniFile& File(ProfileFile file) { return file == ProfileFile::Private ? m_private : m_winIni; }

    IniFile m_private;
    IniFile m_winIni;
};
