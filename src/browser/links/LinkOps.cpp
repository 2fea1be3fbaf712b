#include "browser/links/LinkOps.h"

#include "browser/base/BrowserAssert.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkFolderFiles.h"
#include "browser/links/LinkRecordTypes.h"
#include "browser/links/LinksVol.h"
#include "browser/links/ShowLinksDlg.h"
#include "db/LinkRemover.h"
#include "db/Record.h"
#include "framework/base/WinApp.h"
#include "platform/dbengine/DbSession.h"
#include "util/Directories.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileLinkOps, 0);

LinkInfo& CurrentHook()
{
    static LinkInfo hook;
    return hook;
}

enum class Step { Next, Deleted, Stop };

// Walks the records of the cursor whose uid field equals uid (the cursor runs
// on that field's index, so they are adjacent). visit answers whether the
// cursor moved on by itself (a deletion) or the walk ends.
template <typename Visit>
bool WalkUid(LinksVol& cursor, std::uint16_t uField, std::int32_t uid, Visit visit)
{
    if (uid == 0 || cursor.SeekLong(uField, uid, false) != 0)
        return true;
    Record& rec = cursor.GetRecord();
    for (;;) {
        if (rec.Read() != kDbOk || rec.GetLong(uField) != uid)
            return true;
        const Step step = visit(rec);
        if (step == Step::Stop)
            return false;
        if (step == Step::Next && cursor.Next() != kDbOk)
            return true;
    }
}

bool IsInside(const QString& path, const QString& dir)
{
    if (dir.isEmpty())
        return false;
    QString root = QFileInfo(dir).canonicalFilePath();
    if (root.isEmpty())
        return false;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return path.startsWith(root);
}

class BrowserLinkRemover final : public LinkRemover {
public:
    void DeleteLinks(const QString& tablePath, std::uint16_t viewType, std::int32_t uid) override
    {
        LinkInfo info;
        info.tableFile = tablePath;
        info.viewType = static_cast<std::int16_t>(viewType);
        info.uid = uid;
        ::DeleteLinks(info);
    }
    void DeleteLinksOfRecords(const QString& tablePath, std::uint16_t viewType,
                              const std::vector<std::int32_t>& uids) override
    {
        ::DeleteLinksOfRecords(tablePath, static_cast<std::int16_t>(viewType), uids);
    }
};

// Deletes, on a cursor ordered by the side's uid field, every link whose side
// (read) is one of the records; false when a deletion fails.
bool DeleteSideOfRecords(LinksVol& cursor, std::uint16_t uField, LinkInfo (*read)(Record&), LinkInfo record,
                         const std::vector<std::int32_t>& uids)
{
    for (const std::int32_t uid : uids) {
        record.uid = uid;
        const bool bWalked = WalkUid(cursor, uField, uid, [&](Record& rec) {
            if (!read(rec).IsSame(record))
                return Step::Next;
            return cursor.DeleteRecord() == kDbOk ? Step::Deleted : Step::Stop;
        });
        if (!bWalked)
            return false;
    }
    return true;
}

}  // namespace

QString StoredLinkFile(const QString& tableFile)
{
    // A series writes thousands of links naming the same two tables: the
    // answer for an existing file in the same data directory is kept, since
    // resolving a path walks every directory of it.
    struct Known {
        QString tableFile;
        QString dataDir;
        QString stored;
    };
    static std::array<Known, 8> known;
    static std::size_t next = 0;
    const QString dataDir = GetDatabaseDir();
    for (const Known& k : known) {
        if (!k.tableFile.isEmpty() && k.tableFile == tableFile && k.dataDir == dataDir)
            return k.stored;
    }
    QString text = tableFile;
    const QString canonical = CanonicalTablePath(tableFile);
    const QString data = QFileInfo(dataDir).canonicalFilePath();
    if (!data.isEmpty() && IsInside(canonical, data))
        text = QDir(data).relativeFilePath(canonical);
    if (text.size() > LinksVol::kFileNameWidth)
        text = QFileInfo(text).fileName();
    if (!tableFile.isEmpty() && QFileInfo::exists(canonical)) {
        known[next] = {tableFile, dataDir, text};
        next = (next + 1) % known.size();
    }
    return text;
}

// The first failure of a run of field writes (each is shown where it happens).
DbResult FirstFailure(std::initializer_list<DbResult> results)
{
    for (DbResult result : results)
        if (result != kDbOk)
            return result;
    return kDbOk;
}

DbResult WriteHookSide(Record& rec, const LinkInfo& info)
{
    return FirstFailure({rec.SetString(LinksVol::kHookFileName, StoredLinkFile(info.tableFile)),
                         rec.SetShort(LinksVol::kHookView, info.viewType),
                         rec.SetLong(LinksVol::kHookUid, info.uid),
                         rec.SetString(LinksVol::kHookDescription, info.description),
                         rec.SetDate(LinksVol::kHookDate, info.date),
                         rec.SetTime(LinksVol::kHookTime, info.time)});
}

DbResult WriteChainSide(Record& rec, const LinkInfo& info)
{
    return FirstFailure({rec.SetString(LinksVol::kChainFileName, StoredLinkFile(info.tableFile)),
                         rec.SetShort(LinksVol::kChainView, info.viewType),
                         rec.SetLong(LinksVol::kChainUid, info.uid),
                         rec.SetString(LinksVol::kChainDescription, info.description),
                         rec.SetLong(LinksVol::kChainDate, info.date.GetDayNumber()),
                         rec.SetLong(LinksVol::kChainTime, static_cast<std::int32_t>(info.time.GetSeconds()))});
}

LinkInfo ReadHookSide(Record& rec)
{
    LinkInfo info;
    info.tableFile = rec.GetString(LinksVol::kHookFileName);
    info.viewType = rec.GetShort(LinksVol::kHookView);
    info.uid = rec.GetLong(LinksVol::kHookUid);
    info.description = rec.GetString(LinksVol::kHookDescription);
    info.date = rec.GetDate(LinksVol::kHookDate);
    info.time = rec.GetTime(LinksVol::kHookTime);
    return info;
}

LinkInfo ReadChainSide(Record& rec)
{
    LinkInfo info;
    info.tableFile = rec.GetString(LinksVol::kChainFileName);
    info.viewType = rec.GetShort(LinksVol::kChainView);
    info.uid = rec.GetLong(LinksVol::kChainUid);
    info.description = rec.GetString(LinksVol::kChainDescription);
    info.date = Date(rec.GetLong(LinksVol::kChainDate));
    info.time = Time(static_cast<std::uint32_t>(rec.GetLong(LinksVol::kChainTime)));
    return info;
}

namespace {

// Whether a stored link (not a history entry) joins a pair of the hook and one
// of the chains: its index in chains, -1 for none. Chains are compared first:
// their uids rarely match, and a match of table files costs a walk of the file
// system.
template <typename Found>
void FindLinksOfHook(LinksVol& cursor, const LinkInfo& hook, const std::vector<LinkInfo>& chains, Found found)
{
    WalkUid(cursor, LinksVol::kHookUid, hook.uid, [&](Record& rec) {
        if (rec.GetShort(LinksVol::kLinkOnly) == 0)
            return Step::Next;
        const LinkInfo chainSide = ReadChainSide(rec);
        for (std::size_t i = 0; i < chains.size(); ++i) {
            if (chainSide.IsSame(chains[i]) && ReadHookSide(rec).IsSame(hook) && !found(i))
                return Step::Stop;
        }
        return Step::Next;
    });
}

// Appends one record of the pair through the cursor.
int AppendLink(LinksVol& cursor, const LinkInfo& hook, const LinkInfo& chain, bool bLinkOnly)
{
    Record rec(cursor);
    rec.Clear();
    // A link is written whole or not at all.
    const DbResult written = FirstFailure({
        WriteHookSide(rec, hook),
        hook.date.IsNull() ? rec.SetDate(LinksVol::kHookDate, chain.date) : kDbOk,
        hook.time.IsNull() ? rec.SetTime(LinksVol::kHookTime, chain.time) : kDbOk,
        WriteChainSide(rec, chain),
        chain.date.IsNull() ? rec.SetLong(LinksVol::kChainDate, hook.date.GetDayNumber()) : kDbOk,
        chain.time.IsNull() ? rec.SetLong(LinksVol::kChainTime, static_cast<std::int32_t>(hook.time.GetSeconds()))
                            : kDbOk,
        rec.SetShort(LinksVol::kLinkOnly, bLinkOnly ? 1 : 0)});
    if (written != kDbOk)
        return written;
    return rec.Insert(false);
}

}  // namespace

int CreateLink(const LinkInfo& hook, const LinkInfo& chain, bool bLinkOnly)
{
    if (!GetCreateLinks())
        return 0;
    LinksVol* cursor = LinksVol::GetHookLinksVol();
    if (!cursor)
        return 1;
    if (bLinkOnly) {
        bool bExists = false;
        FindLinksOfHook(*cursor, hook, {chain}, [&](std::size_t) { return !(bExists = true); });
        if (bExists)
            return 0;
    }
    return AppendLink(*cursor, hook, chain, bLinkOnly);
}

int CreateLinksOfHook(const LinkInfo& hook, const std::vector<LinkInfo>& chains, bool bNewChains)
{
    if (!GetCreateLinks() || chains.empty())
        return 0;
    LinksVol* cursor = LinksVol::GetHookLinksVol();
    if (!cursor)
        return 1;
    std::vector<bool> exists(chains.size(), false);
    if (!bNewChains) {
        FindLinksOfHook(*cursor, hook, chains, [&](std::size_t i) {
            exists[i] = true;
            return true;
        });
    }
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (exists[i])
            continue;
        if (const int r = AppendLink(*cursor, hook, chains[i], true); r != 0)
            return r;
    }
    return 0;
}

int CreateLinksOfNewPairs(const std::vector<std::pair<LinkInfo, LinkInfo>>& pairs)
{
    if (!GetCreateLinks() || pairs.empty())
        return 0;
    LinksVol* cursor = LinksVol::GetHookLinksVol();
    if (!cursor)
        return 1;
    for (const auto& [hook, chain] : pairs) {
        if (const int r = AppendLink(*cursor, hook, chain, true); r != 0)
            return r;
    }
    return 0;
}

int CreateLinkToHook(const LinkInfo& chain, bool bLinkOnly)
{
    BrowserCheck(AnyCurrentHook(), kSite | __LINE__, "AnyCurrentHook()");
    return CreateLink(GetCurrentHook(), chain, bLinkOnly);
}

bool CopyLinks(const LinkInfo& source, const LinkInfo& destination)
{
    if (!GetCreateLinks())
        return true;
    LinksVol* hooks = LinksVol::GetHookLinksVol();
    LinksVol* chains = LinksVol::GetChainLinksVol();
    if (!hooks || !chains)
        return false;
    // A link whose other side takes no part in links now is not copied.
    LinkRecordTypes& types = Seam<LinkRecordTypes>::Get();
    // One side's copies are gathered while its cursor walks and appended
    // through it after the walk: an append moves the cursor onto the new
    // record, which would end the walk.
    auto copySide = [&](LinksVol& walked, std::uint16_t uField, LinkInfo (*read)(Record&), std::uint16_t otherView,
                        DbResult (*writeSide)(Record&, const LinkInfo&)) {
        std::vector<std::unique_ptr<Record>> copies;
        bool bWritten = true;
        WalkUid(walked, uField, source.uid, [&](Record& rec) {
            if (!read(rec).IsSame(source) || !types.IsRecordTypeEnabled(rec.GetShort(otherView)))
                return Step::Next;
            auto copy = std::make_unique<Record>(walked);
            copy->Assign(rec);
            bWritten = writeSide(*copy, destination) == kDbOk;
            copies.push_back(std::move(copy));
            return bWritten ? Step::Next : Step::Stop;
        });
        if (!bWritten)
            return false;
        for (const std::unique_ptr<Record>& copy : copies)
            if (copy->Insert(false) != 0)
                return false;
        return true;
    };
    return copySide(*hooks, LinksVol::kHookUid, ReadHookSide, LinksVol::kChainView, WriteHookSide)
           && copySide(*chains, LinksVol::kChainUid, ReadChainSide, LinksVol::kHookView, WriteChainSide);
}

void DeleteLinks(const LinkInfo& info)
{
    if (info.uid == 0)
        return;
    if (AnyCurrentHook() && GetCurrentHook().IsSame(info))
        ClearCurrentHook();
    LinksVol* hooks = LinksVol::GetHookLinksVol();
    LinksVol* chains = LinksVol::GetChainLinksVol();
    auto deleteSide = [&](LinksVol& cursor, std::uint16_t uField, LinkInfo (*read)(Record&)) {
        return WalkUid(cursor, uField, info.uid, [&](Record& rec) {
            if (!read(rec).IsSame(info))
                return Step::Next;
            return cursor.DeleteRecord() == kDbOk ? Step::Deleted : Step::Stop;
        });
    };
    if (hooks && !deleteSide(*hooks, LinksVol::kHookUid, ReadHookSide))
        return;
    if (chains)
        deleteSide(*chains, LinksVol::kChainUid, ReadChainSide);
    // The other cursor's view of the table is stale after the deletions.
    if (hooks)
        (void)hooks->Refresh();   // a failure is shown inside; the next read refreshes again
}

void DeleteLinksOfRecords(const QString& tablePath, std::int16_t viewType, const std::vector<std::int32_t>& uids)
{
    LinkInfo record;
    record.tableFile = tablePath;
    record.viewType = viewType;
    if (AnyCurrentHook()) {
        const LinkInfo& hook = GetCurrentHook();
        record.uid = hook.uid;
        if (hook.uid != 0 && std::find(uids.begin(), uids.end(), hook.uid) != uids.end() && hook.IsSame(record))
            ClearCurrentHook();
    }
    // A cursor of its own, so that the shared cursors' positions stay out of
    // the transaction; both sides are walked on it, one index after the other.
    bool bDone = false;
    {
        LinksVol batch;
        batch.SetName(GetLinksTableName(), LinksVol::kUid, 0);   // the data directory of the run
        if (batch.Open(LinksVol::kHookUid) && batch.BeginTransaction() == kDbOk) {
            const bool bDeleted =
                DeleteSideOfRecords(batch, LinksVol::kHookUid, ReadHookSide, record, uids)
                && batch.SwitchToOpenKey(LinksVol::kChainUid) == kDbOk
                && DeleteSideOfRecords(batch, LinksVol::kChainUid, ReadChainSide, record, uids);
            if (bDeleted)
                bDone = batch.CommitTransaction() == kDbOk;
            else
                (void)batch.RollbackTransaction();   // each failure is shown where it happens
        }
        if (batch.IsOpen())
            (void)batch.Close();   // a short-lived cursor; a failure is reported inside
    }
    if (!bDone) {
        // Nothing of the batch stands: the records' links go one record at a time.
        for (const std::int32_t uid : uids) {
            record.uid = uid;
            DeleteLinks(record);
        }
        return;
    }
    // The shared cursors' view of the table is stale after the deletions.
    for (LinksVol* shared : {&Seam<LinksCursors>::Get().hook, &Seam<LinksCursors>::Get().chain}) {
        if (shared->IsOpen())
            (void)shared->Refresh();   // a failure is shown inside; the next read refreshes again
    }
}

bool FindHookOfChain(LinkInfo& hook, const LinkInfo& chain)
{
    LinksVol* chains = LinksVol::GetChainLinksVol();
    if (!chains)
        return false;
    bool bFound = false;
    WalkUid(*chains, LinksVol::kChainUid, chain.uid, [&](Record& rec) {
        if (!ReadChainSide(rec).IsSame(chain))
            return Step::Next;
        hook = ReadHookSide(rec);
        bFound = true;
        return Step::Stop;
    });
    return bFound;
}

bool FindHookOfChainByType(const LinkInfo& chain, LinkInfo& inOut)
{
    LinksVol* chains = LinksVol::GetChainLinksVol();
    bool bFound = false;
    if (chains) {
        const std::int16_t wanted = inOut.viewType;
        WalkUid(*chains, LinksVol::kChainUid, chain.uid, [&](Record& rec) {
            const LinkInfo hook = ReadHookSide(rec);
            if ((wanted >= 0 && hook.viewType != wanted) || !ReadChainSide(rec).IsSame(chain))
                return Step::Next;
            inOut = hook;
            bFound = true;
            return Step::Stop;
        });
    }
    if (!bFound)
        inOut.uid = 0;
    return bFound;
}

bool IsAllowedLinkPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && (IsInside(canonical, GetDatabaseDir()) || IsInside(canonical, GetPrivateDir()));
}

QString ResolveLinkFile(int viewType, const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    const QString path = QDir::isRelativePath(stored) ? QDir(GetDatabaseDir()).filePath(stored) : stored;
    if (QFileInfo(path).isFile() && IsAllowedLinkPath(path))
        return QDir::cleanPath(path);
    const QString name = QFileInfo(stored).fileName();
    const QString inPrivate = QDir(GetPrivateDir()).filePath(name);
    if (QFileInfo(inPrivate).isFile())
        return inPrivate;
    const QString inData = QDir(GetDatabaseDir()).filePath(name);
    // A folder's table may have been given a new file: the folder pool knows it.
    WinApp* app = WinApp::TheApp();
    if (!QFileInfo(inData).isFile() && app && app->IsFolderViewType(viewType)) {
        const std::optional<QString> folder =
            Seam<LinkFolderFiles>::Get().FindFolderFile(static_cast<std::int16_t>(viewType), name);
        if (!folder)
            return QString();
        if (!folder->isEmpty())
            return *folder;
    }
    return inData;
}

int OpenLinkInfoDirect(LinkInfo& info, LinkAction mode)
{
    WinApp* app = WinApp::TheApp();
    if (!app)
        return 0;
    const QString path = ResolveLinkFile(info.viewType, info.tableFile);
    return app->HandleLinkAction(static_cast<std::uint32_t>(info.uid), info.viewType, path, &info, mode) ? 1 : 0;
}

int OpenLinkedRecord(std::int32_t uid, int viewType, const QString& tableFile, LinkInfo* link, LinkAction mode)
{
    WinApp* app = WinApp::TheApp();
    if (!app)
        return 0;
    const QString path = ResolveLinkFile(viewType, tableFile);
    const int answer = app->HandleLinkAction(static_cast<std::uint32_t>(uid), viewType, path, link, mode) ? 1 : 0;
    // The tables opened for the request go, unless the Show Links dialog keeps them.
    if (!ShowLinksDlg::IsShowLinksDlgOpen() && mode != kLinkDropTables)
        (void)app->HandleLinkAction(static_cast<std::uint32_t>(uid), viewType, tableFile, nullptr, kLinkDropTables);
    return answer;
}

int OpenLinkInfo(LinkInfo& info, LinkAction mode) { return OpenLinkedRecord(info.uid, info.viewType, info.tableFile, &info, mode); }

namespace {
bool g_goingToLink = false;
}  // namespace

bool IsGoingToLink() { return g_goingToLink; }

void SetGoingToLink(bool bGoing) { g_goingToLink = bGoing; }

std::vector<LinkRow> LinksOfRecord(const LinkInfo& info)
{
    std::vector<LinkRow> rows;
    // The record's own path once, not once per link.
    const QString mine = CanonicalTablePath(info.tableFile);
    auto isRecord = [&](const LinkInfo& side) {
        return side.uid == info.uid && side.viewType == info.viewType && CanonicalTablePath(side.tableFile) == mine;
    };
    if (LinksVol* hooks = LinksVol::GetHookLinksVol()) {
        (void)hooks->Refresh();   // a failure is shown inside; the walk reads what the cursor has
        WalkUid(*hooks, LinksVol::kHookUid, info.uid, [&](Record& rec) {
            if (isRecord(ReadHookSide(rec)))
                rows.push_back({ReadChainSide(rec), rec.GetShort(LinksVol::kLinkOnly) != 0, false, rec.GetUid()});
            return Step::Next;
        });
    }
    if (LinksVol* chains = LinksVol::GetChainLinksVol()) {
        (void)chains->Refresh();   // a failure is shown inside; the walk reads what the cursor has
        WalkUid(*chains, LinksVol::kChainUid, info.uid, [&](Record& rec) {
            if (isRecord(ReadChainSide(rec)))
                rows.push_back({ReadHookSide(rec), rec.GetShort(LinksVol::kLinkOnly) != 0, true, rec.GetUid()});
            return Step::Next;
        });
    }
    return rows;
}

bool AnyCurrentHook() { return CurrentHook().uid != 0; }

void SetCurrentHook(const LinkInfo& info) { CurrentHook() = info; }

void ClearCurrentHook() { CurrentHook().uid = 0; }

const LinkInfo& GetCurrentHook()
{
    BrowserCheck(AnyCurrentHook(), kSite | __LINE__, "AnyCurrentHook()");
    return CurrentHook();
}

LinkRemoverScope::LinkRemoverScope()
    : m_remover(std::make_unique<BrowserLinkRemover>()), m_previous(Seam<LinkRemover>::Set(m_remover.get()))
{
}

LinkRemoverScope::~LinkRemoverScope() { Seam<LinkRemover>::Set(m_previous); }

namespace {

class NoLinkFolderFiles final : public LinkFolderFiles {
public:
    std::optional<QString> FindFolderFile(std::int16_t, const QString&) override { return QString(); }
};

}  // namespace

template <> LinkFolderFiles& Seam<LinkFolderFiles>::Default()
{
    static NoLinkFolderFiles none;
    return none;
}
