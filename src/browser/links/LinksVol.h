#pragma once
// The LINKS table: one record per link between a hook record and a chain
// record, and the history entries the modules write about a record (link-only
// flag 0). Shared by every user of the data directory. Primary key: hook file,
// hook view, hook uid, uid; a secondary index on the uid. The two shared
// cursors of the run open it on the hook uid and on the chain uid.
#include "db/Volume.h"
#include "util/Seam.h"

#include <cstdint>

class LinksVol : public Volume {
public:
    enum Field : std::uint16_t {
        kHookFileName = 1, kHookView, kHookUid, kUid, kHookDescription, kChainFileName, kChainView,
        kChainUid, kChainDescription, kHookDate, kHookTime, kLinkOnly, kUserText1, kUserText2,
        kChainDate, kChainTime,
    };
    static constexpr int kFileNameWidth = 128;

    // An empty name: "LINKS" in the data directory.
    explicit LinksVol(const QString& name = QString());

    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
    // 16 fields and field 4 named "_Uid"; else message 16914 with "Links".
    bool IsValidTable() override;

    // The shared cursors: opened on first use, none when the table cannot be
    // opened (the open has reported why).
    static LinksVol* GetHookLinksVol();
    static LinksVol* GetChainLinksVol();
    // The shared start-up opens both cursors (false when one fails) and the
    // shared shut-down closes whichever is open.
    [[nodiscard]] static bool OpenShared();
    static void CloseShared();
};

// The two shared cursors of LINKS, one ordered by hook and one by chain: the
// program's services' (Seam<LinksCursors>), else a pair made on first use.
struct LinksCursors {
    LinksVol hook;
    LinksVol chain;
};
template <> LinksCursors& Seam<LinksCursors>::Default();

// "LINKS"
QString GetLinksTableName();
