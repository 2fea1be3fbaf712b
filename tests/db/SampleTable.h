#pragma once
// A small table class on the table-class pattern, the model for every record
// module's table: its schema as static data, its default name, Create,
// CreateIndexes and IsValidTable from the schema, the duplicate-test fields,
// a view type for links and duplicates, and its own formatter and captions
// set when the table opens.
#include "db/Volume.h"

#include <cstdint>

class SampleTable : public Volume {
public:
    enum Field : std::uint16_t {
        kName = 1, kCity, kUid, kBorn, kCalled, kCount, kTotal, kAmount, kPrice, kActive,
        kNotes, kLevel, kPhoto,
    };
    static constexpr std::uint16_t kViewType = 6;

    static const TableSchema& Schema();

    // No name: the default name in the data directory.
    explicit SampleTable(const QString& name = QString());

    std::uint16_t GetViewType() override { return kViewType; }
    int GetDuplicateFields(std::uint16_t* list, int nMax) override;
    void SetupFields(bool bOpened) override;
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
};
