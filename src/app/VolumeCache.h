#pragma once
// The tables that the actions on linked records opened. They stay open while
// the Show Links dialog is open, so that walking through a record's links
// does not reopen one table for every link; the dialog's close (or the end
// of a single action) drops them all.
//
// One volume per view type and whole table path. A table that does not exist
// is not made for a link: a link names records, it never asks for tables.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Volume;

class VolumeCache {
public:
    // A new, unopened volume of a module's kind on a table name.
    using Factory = std::function<std::unique_ptr<Volume>(const QString& tableName)>;

    VolumeCache();
    ~VolumeCache();
    VolumeCache(const VolumeCache&) = delete;
    VolumeCache& operator=(const VolumeCache&) = delete;

    // The open volume of the view type on the table: the cached one of the
    // same whole path, else a new one opened and kept; none when the table
    // does not exist or does not open (the open has said why).
    Volume* Get(int viewType, const QString& tableName, const Factory& make);
    // A volume of its own, outside the cache, on the table opened; an empty
    // name is the kind's default table. None as for Get.
    static std::unique_ptr<Volume> OpenTable(const QString& tableName, const Factory& make);
    // Closes and forgets every cached volume.
    void RemoveAll();
    int Count() const { return static_cast<int>(m_volumes.size()); }

private:
    struct Entry {
        int viewType;
        std::unique_ptr<Volume> volume;
    };
    std::vector<Entry> m_volumes;
};
