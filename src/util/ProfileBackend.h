#pragma once
// The seam to the settings files. The utilities read and write settings
// through this interface; the profile layer's INI files implement it and are
// registered at start-up, tests register a fake.
#include "util/Seam.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

enum class ProfileFile {
    Private,   // the program's own TESSARY.INI
    WinIni,    // the shared settings of the user's programs (win.ini)
};

class ProfileBackend {
public:
    virtual ~ProfileBackend() = default;
    // The stored text, verbatim; nullopt when the file, section or key is missing.
    // Sections and keys compare without regard to case.
    virtual std::optional<QString> Read(ProfileFile file, const QString& section, const QString& key) = 0;
    // Writes at once; false when the file could not be written.
    virtual bool Write(ProfileFile file, const QString& section, const QString& key, const QString& value) = 0;
    // Writes several keys of one section as one change of the file (a file
    // written and synced once); false when it could not be written.
    virtual bool WriteKeys(ProfileFile file, const QString& section,
                           const std::vector<std::pair<QString, QString>>& keys)
    {
        bool bDone = true;
        for (const auto& [key, value] : keys)
            bDone = Write(file, section, key, value) && bDone;
        return bDone;
    }
    virtual bool RemoveKey(ProfileFile file, const QString& section, const QString& key) = 0;
    virtual bool RemoveSection(ProfileFile file, const QString& section) = 0;
    // Keys of a section in file order; empty when the section is missing.
    virtual QStringList Keys(ProfileFile file, const QString& section) = 0;
    virtual QStringList Sections(ProfileFile file) = 0;
    // Full path of the file.
    virtual QString FilePath(ProfileFile file) = 0;
};

// The default has no files: every read gives its default and every write fails.
template <> ProfileBackend& Seam<ProfileBackend>::Default();
