#pragma once
// Sees every write to win.ini that goes through the settings seam and then
// tells the program that the section changed (NotifyWinIniChange), once per
// section after the current event: a write of [Intl] re-reads the
// international settings and reformats the edits. The program installs it at
// start-up over the registered settings backend.
#include "util/ProfileBackend.h"

#include <QObject>
#include <QSet>

class WinIniWatch final : public ProfileBackend {
public:
    // Wraps the backend registered now and registers itself in its place.
    WinIniWatch();
    ~WinIniWatch() override;   // the wrapped backend is registered again
    WinIniWatch(const WinIniWatch&) = delete;
    WinIniWatch& operator=(const WinIniWatch&) = delete;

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
    void Changed(ProfileFile file, const QString& section);

    ProfileBackend* m_inner;
    QSet<QString> m_pending;   // sections to announce, in lower case
    QObject m_context;         // the queued announcements end with it
};
