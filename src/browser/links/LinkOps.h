#pragma once
// The operations on links and history: create one link per pair, copy the
// links of a record to its copy, delete every link of a record, find the hook
// of a chain record, and resolve a stored table file. Also the current hook:
// the record the user marked as the source of new links, one for the run.
//
// Stored table files are the data directory's relative names when the table
// lies there, so a data directory that moves keeps its links. LINKS is shared
// by every user of the directory, so a stored path is outside input: it is
// followed only inside the data and private directories.
#include "browser/links/LinkInfo.h"
#include "db/LinkRemover.h"
#include "framework/base/LinkAction.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Record;

// Text of one side's table file as stored: relative to the data directory when
// the table lies in it, only the file name when the text exceeds the field.
QString StoredLinkFile(const QString& tableFile);

LinkInfo ReadHookSide(Record& rec);
LinkInfo ReadChainSide(Record& rec);
[[nodiscard]] DbResult WriteHookSide(Record& rec, const LinkInfo& info);
[[nodiscard]] DbResult WriteChainSide(Record& rec, const LinkInfo& info);

// 0 done (also when the link exists already, or [Browser] CreateLinks is off),
// 1 LINKS does not open, else the insert's error. A link made by the user
// (bLinkOnly) exists once per pair; history entries are each one event.
int CreateLink(const LinkInfo& hook, const LinkInfo& chain, bool bLinkOnly);
// CreateLink as a link (bLinkOnly) of one hook to each of the chains, the
// hook's links walked once for them all; the first failure's answer. Chains
// that are records made just now (bNewChains) can have no link yet: the walk
// is left out.
int CreateLinksOfHook(const LinkInfo& hook, const std::vector<LinkInfo>& chains, bool bNewChains = false);
// CreateLink as a link of each pair's hook to its chain, for pairs of records
// made just now (no link of theirs can exist yet): the settings and the
// table are looked up once for them all. The first failure's answer.
int CreateLinksOfNewPairs(const std::vector<std::pair<LinkInfo, LinkInfo>>& pairs);
// CreateLink with the current hook; requires one.
int CreateLinkToHook(const LinkInfo& chain, bool bLinkOnly);
// Gives the destination a copy of every link of the source whose other side
// is of a record type that takes part in links (LinkRecordTypes); false on a
// failure.
[[nodiscard]] bool CopyLinks(const LinkInfo& source, const LinkInfo& destination);
// Deletes every link in which the record is hook or chain, whatever
// CreateLinks says: a deleted record must not leave links behind.
void DeleteLinks(const LinkInfo& info);
// DeleteLinks for each record (uid) of one table, in one transaction of
// LINKS: the links left are those the record-by-record deletion leaves.
// Where the batch cannot be made (LINKS does not open, a write fails) it is
// rolled back and the records' links are deleted one record at a time.
void DeleteLinksOfRecords(const QString& tablePath, std::int16_t viewType, const std::vector<std::int32_t>& uids);
// The hook of the first link whose chain is the record.
[[nodiscard]] bool FindHookOfChain(LinkInfo& hook, const LinkInfo& chain);
// As FindHookOfChain, of the hook view type preset in inOut (negative: any);
// inOut.uid becomes 0 when none qualifies.
[[nodiscard]] bool FindHookOfChainByType(const LinkInfo& chain, LinkInfo& inOut);
// The path under which a stored table file is opened now: the stored path
// when it names an existing file inside the allowed directories, else its
// file name in the private directory when it exists there, else, for a
// folder kind whose file is not in the data directory either, the folder of
// that file name in the folder pool (empty when the pool does not open),
// else the data directory's. Empty for an empty text.
QString ResolveLinkFile(int viewType, const QString& stored);

// The application acts on the record (its table file resolved first); then,
// unless a Show Links dialog is open, it drops the tables it opened. Its
// answer: non-zero when done.
int OpenLinkedRecord(std::int32_t uid, int viewType, const QString& tableFile, LinkInfo* link, LinkAction mode);
int OpenLinkInfo(LinkInfo& info, LinkAction mode);
// Without dropping the tables: the Show Links dialog's requests.
int OpenLinkInfoDirect(LinkInfo& info, LinkAction mode);
// While the Show Links dialog's Go To opens a record.
bool IsGoingToLink();
void SetGoingToLink(bool bGoing);
// Whether a path lies inside the data or private directory.
bool IsAllowedLinkPath(const QString& path);

// One row of the links view: the other side of a link and whether it is a
// link (else a history entry).
struct LinkRow {
    LinkInfo other;
    bool bLinkOnly = false;
    bool bOtherIsHook = false;
    std::int32_t linkUid = 0;   // "_Uid" of the LINKS record
};
// Every link and history entry of a record, hook side first, each once.
std::vector<LinkRow> LinksOfRecord(const LinkInfo& info);

bool AnyCurrentHook();
void SetCurrentHook(const LinkInfo& info);
void ClearCurrentHook();
const LinkInfo& GetCurrentHook();

// Registers the browser's link remover with the table layer while it lives
// (the shared links hold one while they are open).
class LinkRemoverScope {
public:
    LinkRemoverScope();
    ~LinkRemoverScope();
    LinkRemoverScope(const LinkRemoverScope&) = delete;
    LinkRemoverScope& operator=(const LinkRemoverScope&) = delete;

private:
    std::unique_ptr<LinkRemover> m_remover;
    LinkRemover* m_previous;
};
