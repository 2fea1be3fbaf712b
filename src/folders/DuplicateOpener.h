#pragma once
// Opens a duplicate record in its module's record dialog for the duplicate
// dialog's View button. The record browser's links layer registers the real
// one; the default opens nothing and answers 0.
#include "util/Seam.h"

#include <QString>

#include <cstdint>

class DuplicateOpener {
public:
    virtual ~DuplicateOpener() = default;
    // Non-zero when the record was opened (and may have changed).
    virtual int OpenDuplicate(const QString& tableFile, std::uint16_t viewType, std::int32_t uid) = 0;
};

template <> DuplicateOpener& Seam<DuplicateOpener>::Default();
