#pragma once
// The question the duplicate test asks when a record about to be inserted
// matches one already in its table. The folders layer registers the
// duplicate-record dialog at start-up; without it the record is added, so that
// a program without windows never loses a record to a question nobody sees.
#include "util/Seam.h"

#include <cstdint>

class Record;
class Volume;

class DuplicateQuestion {
public:
    virtual ~DuplicateQuestion() = default;
    // 1 add the record, 0 do not add it, 2 neither was chosen.
    virtual int CheckDuplicateRecord(Volume& volume, Record& record) = 0;
};

// The default adds the record (Seam<DuplicateQuestion>::Set registers another).
template <> DuplicateQuestion& Seam<DuplicateQuestion>::Default();
