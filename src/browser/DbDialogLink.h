#pragma once
// How a record dialog names a record for its link hook, and the hook through
// which it links each saved record to that record. The links layer registers
// its CreateLink here; without it there is nowhere to link to.
#include "util/Date.h"
#include "util/Seam.h"
#include "util/Time.h"

#include <QString>

#include <cstdint>

struct DbLinkInfo {
    QString tableFile;
    std::uint16_t viewType = 0;
    std::int32_t uid = 0;          // 0: no record
    QString description;
    Date date;
    Time time;
    QString extra;
};

class DbDialogLinker {
public:
    virtual ~DbDialogLinker() = default;
    // Links the chain record to the hook record; answers 0 when done.
    virtual int CreateLink(const DbLinkInfo& hook, const DbLinkInfo& chain, bool bLinkOnly) = 0;
};

template <> DbDialogLinker& Seam<DbDialogLinker>::Default();
