#pragma once
// A record of the LISTMAN table with the accessors the folders need.
#include "db/Record.h"

#include <cstdint>

class FolderPoolVol;

class FolderPoolRec : public Record {
public:
    static constexpr int USER_LABELS_COUNT = 29;
    static constexpr int kLabelLength = 25;

    explicit FolderPoolRec(FolderPoolVol& volume);

    // nLabel 0-28; another is an internal error.
    [[nodiscard]] DbResult SetUserLabel(int nLabel, const QString& text);
    QString GetUserLabel(int nLabel) const;
    [[nodiscard]] DbResult SetLastKey(std::int16_t key);
    std::int16_t GetLastKey() const;
};
