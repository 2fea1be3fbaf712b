/*
 * Defines the layout of the LINKS table and hands out the two cursors shared through the seam.
 * GetHookLinksVol and GetChainLinksVol both go through OpenOn, which reuses an open cursor or
 * names and opens it on its own key. CloseShared closes them, after which the next request opens
 * them again.
 */
#include "browser/links/LinksVol.h"

namespace {

// The order must follow LinksVol::Field, which counts from 1: the eighth entry, "Chain Uid", is
// kChainUid = 8.
constexpr SchemaField kFields[] = {
    {"Hook File Name", "A128"}, {"Hook View", "S"},       {"Hook Uid", "I"},          {"_Uid", "I"},
    {"Hook Description", "A160"}, {"Chain File Name", "A128"}, {"Chain View", "S"},   {"Chain Uid", "I"},
    {"Chain Description", "A160"}, {"Hook Date", "D"},     {"Hook Time", "T"},         {"_Link Only", "L"},
    {"_User Text1", "A25"},     {"_User Text2", "A25"},   {"Chain Date", "I"},        {"Chain Time", "I"},
};
// The uid comes last and tells apart links that share the same hook file, view and uid.
constexpr std::uint16_t kKeyFields[] = {LinksVol::kHookFileName, LinksVol::kHookView, LinksVol::kHookUid,
                                        LinksVol::kUid};

constexpr TableSchema kSchema{kFields, kKeyFields, LinksVol::kUid, {}, LinksVol::kUid, "Links"};

LinksVol& HookCursor() { return Seam<LinksCursors>::Get().hook; }

LinksVol& ChainCursor() { return Seam<LinksCursors>::Get().chain; }

LinksVol* OpenOn(LinksVol& cursor, std::uint16_t uKey)
{
    if (cursor.IsOpen())
        return &cursor;
    // Named at the open: the data directory of the run may have changed.
    cursor.SetName(GetLinksTableName(), LinksVol::kUid, 0);
    if (!cursor.Open(uKey))
        return nullptr;
    return &cursor;
}

}  // namespace

template <>
LinksCursors& Seam<LinksCursors>::Default()
{
    // Made on the first call, so no table object is built before it is asked for.
    static LinksCursors cursors;
    return cursors;
}

QString GetLinksTableName() { return QStringLiteral("LINKS"); }

LinksVol::LinksVol(const QString& name)
{
    SetName(name.isEmpty() ? GetLinksTableName() : name, kUid, 0);
}

QString LinksVol::GetDefaultName() { return GetLinksTableName(); }

bool LinksVol::Create() { return CreateFromSchema(kSchema); }

bool LinksVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }

bool LinksVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

LinksVol* LinksVol::GetHookLinksVol() { return OpenOn(HookCursor(), kHookUid); }

LinksVol* LinksVol::GetChainLinksVol() { return OpenOn(ChainCursor(), kChainUid); }

// The chain cursor is not tried when the hook cursor fails; a hook cursor already opened stays
// open until CloseShared.
bool LinksVol::OpenShared() { return GetHookLinksVol() != nullptr && GetChainLinksVol() != nullptr; }

void LinksVol::CloseShared()
{
    for (LinksVol* cursor : {&HookCursor(), &ChainCursor()}) {
        if (cursor->IsOpen())
            (void)cursor->Close();   // at shut-down; a failure is shown inside
    }
}
