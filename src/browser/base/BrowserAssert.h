#pragma once
// The browser's assertions: the established assertion text reported with its
// coded place (file number of the browser library, line).
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

inline void BrowserCheck(bool bHolds, ErrorCode code, const char* text)
{
    if (!bHolds)
        ReportError(code, "%s", text);
}

// File numbers of the browser's report sites.
enum BrowserFile : std::uint32_t {
    kFileLayout = 1, kFileLayoutManager = 2, kFileGridBase = 3, kFileTableGrid = 4, kFileTagList = 5,
    kFileSelection = 6, kFileLinkOps = 7, kFileRowCursor = 8, kFileTableDoc = 9, kFileBrowseView = 10,
};
