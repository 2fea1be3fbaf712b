/*
 * Keeps settings in memory as two separate lists of sections, one for each profile file. Lookups
 * of sections and keys ignore case, and a missing section is created only by a write. Sections and
 * keys are listed in the order they were first written, with their first spelling. Removing
 * something that is not there succeeds.
 */
#include "support/FakeProfile.h"

// The pointer leads into the list itself, so it holds only until sections are added or removed.
FakeProfile::Section* FakeProfile::Find(ProfileFile file, const QString& section)
{
    for (Section& s : Sections_(file))
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

std::optional<QString> FakeProfile::Read(ProfileFile file, const QString& section, const QString& key)
{
    if (Section* s = Find(file, section))
        for (const auto& [k, v] : s->entries)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return v;
    return std::nullopt;
}

bool FakeProfile::Write(ProfileFile file, const QString& section, const QString& key, const QString& value)
{
    if (bFailWrites)
        return false;
    Section* s = Find(file, section);
    if (!s) {
        Sections_(file).append(Section{section, {}});
        // Taken after the append, which may move the sections in memory.
        s = &Sections_(file).last();
    }
    // Rewriting an equal value counts too; a refused write has already returned.
    ++writes;
    for (auto& entry : s->entries)
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return true;
        }
    s->entries.append({key, value});
    return true;
}

bool FakeProfile::RemoveKey(ProfileFile file, const QString& section, const QString& key)
{
    if (Section* s = Find(file, section))
        s->entries.removeIf([&](const auto& e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
    // A section that loses its last key stays and is still listed.
    return true;
}

bool FakeProfile::RemoveSection(ProfileFile file, const QString& section)
{
    Sections_(file).removeIf([&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    return true;
}

QStringList FakeProfile::Keys(ProfileFile file, const QString& section)
{
    QStringList keys;
    if (Section* s = Find(file, section))
        for (const auto& e : s->entries)
            keys << e.first;
    return keys;
}

QStringList FakeProfile::Sections(ProfileFile file)
{
    QStringList names;
    for (const Section& s : Sections_(file))
        names << s.name;
    return names;
}

QString FakeProfile::FilePath(ProfileFile file)
{
    return file == ProfileFile::Private ? QStringLiteral("/fake/TESSARY.INI") : QStringLiteral("/fake/win.ini");
}
