#pragma once
// An in-memory settings store for tests; registers itself while it lives.
#include "util/ProfileBackend.h"

#include <QMap>
#include <QString>

class FakeProfile final : public ProfileBackend {
public:
    FakeProfile() : m_scope(*this) {}

    std::optional<QString> Read(ProfileFile file, const QString& section, const QString& key) override;
    bool Write(ProfileFile file, const QString& section, const QString& key, const QString& value) override;
    bool RemoveKey(ProfileFile file, const QString& section, const QString& key) override;
    bool RemoveSection(ProfileFile file, const QString& section) override;
    QStringList Keys(ProfileFile file, const QString& section) override;
    QStringList Sections(ProfileFile file) override;
    QString FilePath(ProfileFile file) override;

    int writes = 0;   // successful writes, to show that a read wrote nothing back
    bool bFailWrites = false;   // every write fails, as on a file that cannot be written

private:
    struct Section { QString name; QList<QPair<QString, QString>> entries; };
    QList<Section>& Sections_(ProfileFile file) { return file == ProfileFile::Private ? m_private : m_winIni; }
    Section* Find(ProfileFile file, const QString& section);
    QList<Section> m_private;
    QList<Section> m_winIni;
    SeamScope<ProfileBackend> m_scope;
};
