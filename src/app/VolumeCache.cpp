#include "app/VolumeCache.h"

#include "db/Volume.h"

namespace {

// A link names records, it never asks for tables: a missing one is not made.
bool OpenExisting(Volume& volume) { return volume.TableExists() && volume.Open(); }

}  // namespace

VolumeCache::VolumeCache() = default;

VolumeCache::~VolumeCache() { RemoveAll(); }

Volume* VolumeCache::Get(int viewType, const QString& tableName, const Factory& make)
{
    if (!make || tableName.isEmpty())
        return nullptr;
    std::unique_ptr<Volume> volume = make(tableName);
    if (!volume)
        return nullptr;
    // The volume's name is the table's whole path, however the link wrote it.
    for (const Entry& entry : m_volumes) {
        if (entry.viewType == viewType && entry.volume->GetName() == volume->GetName())
            return entry.volume.get();
    }
    if (!OpenExisting(*volume))
        return nullptr;
    m_volumes.push_back({viewType, std::move(volume)});
    return m_volumes.back().volume.get();
}

std::unique_ptr<Volume> VolumeCache::OpenTable(const QString& tableName, const Factory& make)
{
    std::unique_ptr<Volume> volume = make ? make(tableName) : nullptr;
    if (!volume || !OpenExisting(*volume))
        return nullptr;
    return volume;
}

void VolumeCache::RemoveAll()
{
    // Newest first, as they were opened the other way round.
    while (!m_volumes.empty())
        m_volumes.pop_back();
}
