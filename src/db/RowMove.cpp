#include "db/RowMove.h"

#include "db/LinkRemover.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "platform/dbengine/DbSession.h"
#include "util/FileLock.h"
#include "util/MessageBox.h"
#include "util/SettledFileTimes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

constexpr unsigned kCannotOpenFileId = 11267;   // "Unable to open file "%s"."

constexpr char kMagic[] = "TESSARY ROW MOVE 1";
constexpr char kPhaseCopied[] = "copied";
constexpr char kPhaseDeleting[] = "deleting";

QString LockPathOf(const QString& journalPath) { return journalPath + QStringLiteral(".LCK"); }

void Reach(RowMove::Step step) { Seam<RowMoveSteps>::Get().Reached(step); }

struct Journal {
    QByteArray phase;
    QString source;
    QString target;
    std::uint16_t uidField = 0;
    std::uint16_t viewType = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
};

// The journal as written, or none when it is not one (cut short, foreign).
std::optional<Journal> ReadJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Magic, phase, source, target, uid field, view type, pairs..., "end", "".
    if (lines.size() < 8 || lines[0] != kMagic || lines[lines.size() - 2] != "end" || !lines.back().isEmpty())
        return std::nullopt;
    Journal journal;
    journal.phase = lines[1];
    journal.source = QString::fromUtf8(lines[2]);
    journal.target = QString::fromUtf8(lines[3]);
    bool bOk1 = false;
    bool bOk2 = false;
    journal.uidField = lines[4].toUShort(&bOk1);
    journal.viewType = lines[5].toUShort(&bOk2);
    if (!bOk1 || !bOk2 || journal.uidField == 0 || (journal.phase != kPhaseCopied && journal.phase != kPhaseDeleting))
        return std::nullopt;
    for (qsizetype i = 6; i < lines.size() - 2; ++i) {
        const QList<QByteArray> ids = lines[i].split(' ');
        bool bSource = false;
        bool bCopy = false;
        if (ids.size() != 2)
            return std::nullopt;
        journal.pairs.emplace_back(ids[0].toInt(&bSource), ids[1].toInt(&bCopy));
        if (!bSource || !bCopy)
            return std::nullopt;
    }
    return journal;
}

// Deletes the records of the ids from the table in one transaction, then
// their links. False when the table would not open or a delete failed.
bool DeleteIds(const QString& path, std::uint16_t uidField, std::uint16_t viewType, const std::vector<std::int32_t>& uids)
{
    if (!QFileInfo(path).isFile())
        return true;   // a table deleted since holds none of them
    Volume table(path, uidField);
    if (!table.Open())
        return false;
    std::vector<std::int32_t> deleted;
    bool bDone = table.BeginTransaction() == kDbOk;
    for (std::size_t i = 0; bDone && i < uids.size(); ++i) {
        if (table.FindUid(uids[i]) != 0)
            continue;   // not there (never committed, or deleted already)
        bDone = table.DeleteRecord() == kDbOk;
        deleted.push_back(uids[i]);
    }
    if (bDone)
        bDone = table.CommitTransaction() == kDbOk;
    else if (table.IsOpen())
        (void)table.RollbackTransaction();   // the failure is the answer
    (void)table.Close();
    if (bDone && viewType != Volume::kNoViewType)
        for (const std::int32_t uid : deleted)
            Seam<LinkRemover>::Get().DeleteLinks(path, viewType, uid);
    return bDone;
}

void RemoveJournal(const QString& journalPath)
{
    QFile::remove(journalPath);
    QFile::remove(LockPathOf(journalPath));
}

// A lock file nobody locked and no journal beside it is a mover killed before
// its journal: a recovery removes it. So the lock is taken again when the
// file under the name is no longer the one locked.
int OpenOwnLock(const QString& path)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int error = 0;
        const int fd = OpenFileRetrying(path, O_RDWR | O_CREAT, FileLockKind::Exclusive, error);
        if (fd < 0)
            return -1;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Removes the lock files of movers killed before they wrote a journal.
// The move journals of the directory (MOVE*.JNL) and their lock files
// (MOVE*.JNL.LCK), in any case, files only, each sorted by name. One pass
// over the names: every table's open asks, and the directory holds every
// table's files, so a listing that looks at each entry (a pattern match and
// a stat each) cost more than the open's own work.
struct MoveFiles {
    QStringList journals;
    QStringList locks;
};

bool EndsWithNoCase(const char* name, std::size_t length, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return length >= n && ::strncasecmp(name + length - n, suffix, n) == 0;
}

MoveFiles ListMoveFiles(const QString& directory)
{
    MoveFiles found;
    const QByteArray dirPath = QFile::encodeName(directory);
    const int fd = ::open(dirPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return found;
    // Read straight into a buffer kept for the next open: opendir's own
    // buffer is an allocation large enough to make the allocator tidy its
    // free lists, and every table's open lists the directory.
    alignas(dirent64) static thread_local char buffer[32768];
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            const std::size_t length = std::strlen(name);
            if (length < 4 || ::strncasecmp(name, "MOVE", 4) != 0)
                continue;
            const bool bLock = EndsWithNoCase(name, length, ".JNL.LCK");
            if (!bLock && !EndsWithNoCase(name, length, ".JNL"))
                continue;
            if (bLock ? length < 12 : length < 8)
                continue;   // the prefix and the suffix may not share characters
            bool bFile = entry->d_type == DT_REG;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat st {};
                bFile = ::stat((dirPath + '/' + name).constData(), &st) == 0 && S_ISREG(st.st_mode);
            }
            if (bFile)
                (bLock ? found.locks : found.journals) << QFile::decodeName(name);
        }
    }
    ::close(fd);
    const auto byName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    std::sort(found.journals.begin(), found.journals.end(), byName);
    std::sort(found.locks.begin(), found.locks.end(), byName);
    return found;
}

// A directory whose last listing found no move files, as it stood before that
// listing: while it stands so (the same file, modified and changed at the
// same moments), no move has begun in it since and the listing need not be
// repeated. Every entry made, removed or renamed moves both times.
struct QuietDirectory {
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
};
std::optional<QuietDirectory> g_quiet;

bool IsQuiet(const QByteArray& path, const struct stat& now)
{
    return g_quiet && g_quiet->path == path && g_quiet->device == now.st_dev && g_quiet->inode == now.st_ino
           && SameTime(g_quiet->modified, now.st_mtim) && SameTime(g_quiet->changed, now.st_ctim);
}

// Keeps the directory as quiet when its listing, begun at listed, found no
// move files and may be trusted; forgets it otherwise.
void RememberListing(const QByteArray& path, const struct stat& before, const timespec& listed, bool bEmpty)
{
    g_quiet.reset();
    if (!bEmpty)
        return;
    // A listing this close to a change could miss the next one under the
    // same times; a network file system's times are another machine's.
    if (!SettledBefore(before.st_mtim, listed) || !OnLocalFileSystem(path))
        return;
    g_quiet = QuietDirectory{path, before.st_dev, before.st_ino, before.st_mtim, before.st_ctim};
}

void RemoveOrphanLocks(const QDir& dir, const QStringList& locks)
{
    for (const QString& name : locks) {
        const QString lockPath = dir.filePath(name);
        const QString journalPath = lockPath.chopped(4);
        if (QFileInfo::exists(journalPath))
            continue;
        int error = 0;
        const int fd = OpenFileRetrying(lockPath, O_RDWR, std::nullopt, error);
        if (fd < 0)
            continue;
        if (LockWholeFile(fd, FileLockKind::Exclusive, std::chrono::milliseconds(0)) && !QFileInfo::exists(journalPath))
            QFile::remove(lockPath);
        ::close(fd);
    }
}

class NoSteps final : public RowMoveSteps {
public:
    void Reached(RowMove::Step) override {}
};

// Recovering opens the tables of the journal, and those opens must not recover again.
bool g_bRecovering = false;

}  // namespace

template <> RowMoveSteps& Seam<RowMoveSteps>::Default()
{
    static NoSteps none;
    return none;
}

RowMove::RowMove(Volume& source, Volume& target) : m_source(source), m_target(target) {}

RowMove::~RowMove()
{
    if (m_lockFd >= 0)
        Undo();
}

bool RowMove::Begin()
{
    const QString dir = GetDatabaseDir();
    if (dir.isEmpty())
        return false;
    m_journalPath = QDir(dir).filePath(
        QStringLiteral("MOVE%1.JNL").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toUpper());
    m_lockFd = OpenOwnLock(LockPathOf(m_journalPath));
    if (m_lockFd < 0) {
        WarningBox(kCannotOpenFileId, qUtf8Printable(LockPathOf(m_journalPath)));
        return false;
    }
    if (m_target.BeginTransaction() != kDbOk) {   // reported inside
        EndJournal();
        return false;
    }
    m_bInTransaction = true;
    return true;
}

int RowMove::Copy(Record& record)
{
    const std::int32_t sourceUid = record.GetUid();
    const int r = m_target.CopyRecord(record);
    if (r == 0)
        m_pairs.emplace_back(sourceUid, m_target.GetRecord().GetUid());
    return r;
}

bool RowMove::WriteJournal(const char* phase)
{
    QByteArray text = QByteArray(kMagic) + '\n' + phase + '\n' + m_source.GetName().toUtf8() + '\n'
                      + m_target.GetName().toUtf8() + '\n' + QByteArray::number(m_source.UidField()) + '\n'
                      + QByteArray::number(m_source.GetViewType()) + '\n';
    for (const auto& [sourceUid, copyUid] : m_pairs)
        text += QByteArray::number(sourceUid) + ' ' + QByteArray::number(copyUid) + '\n';
    text += "end\n";
    // Renamed over the last one: a reader finds one whole phase or the other.
    QSaveFile file(m_journalPath);
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(text) == text.size() && file.commit())
        return true;
    WarningBox(kCannotOpenFileId, qUtf8Printable(m_journalPath));
    return false;
}

bool RowMove::CommitCopies()
{
    Reach(Step::kCopiesWritten);
    if (!WriteJournal(kPhaseCopied)) {
        Undo();
        return false;
    }
    Reach(Step::kJournalled);
    m_bInTransaction = false;
    if (m_target.CommitTransaction() != kDbOk) {   // reported inside; nothing committed
        (void)m_target.RollbackTransaction();
        m_pairs.clear();
        EndJournal();
        return false;
    }
    m_bCommitted = true;
    Reach(Step::kCopiesCommitted);
    return true;
}

bool RowMove::DeleteSources()
{
    if (!WriteJournal(kPhaseDeleting)) {
        Undo();
        return false;
    }
    Reach(Step::kDeleting);
    bool bDone = m_source.BeginTransaction() == kDbOk;
    for (std::size_t i = 0; bDone && i < m_pairs.size(); ++i)
        if (m_source.FindUid(m_pairs[i].first) == 0)
            bDone = m_source.DeleteRecord() == kDbOk;
    if (bDone) {
        Reach(Step::kDeletesWritten);
        bDone = m_source.CommitTransaction() == kDbOk;
    } else if (m_source.IsOpen()) {
        (void)m_source.RollbackTransaction();   // the failed delete is the answer
    }
    if (!bDone) {
        Undo();   // the sources stand: the copies go
        return false;
    }
    Reach(Step::kDeletesCommitted);
    EndJournal();
    return true;
}

void RowMove::Undo()
{
    if (m_bInTransaction) {
        m_bInTransaction = false;
        (void)m_target.RollbackTransaction();
    } else if (m_bCommitted) {
        std::vector<std::int32_t> copies;
        for (const auto& pair : m_pairs)
            copies.push_back(pair.second);
        // When even this fails the journal stays, and the next open undoes it.
        if (!DeleteIds(m_target.GetName(), m_target.UidField(), m_target.GetViewType(), copies)) {
            ::close(std::exchange(m_lockFd, -1));
            return;
        }
        (void)m_target.Refresh();
    }
    m_bCommitted = false;
    m_pairs.clear();
    EndJournal();
}

void RowMove::EndJournal()
{
    if (m_lockFd < 0)
        return;
    // The journal goes before its lock: a recovery that takes the lock then
    // finds no journal.
    QFile::remove(m_journalPath);
    QFile::remove(LockPathOf(m_journalPath));
    ::close(std::exchange(m_lockFd, -1));
}

void RowMove::RecoverFor(const QString& tablePath)
{
    if (g_bRecovering || tablePath.isEmpty())
        return;
    const QString dir = GetDatabaseDir();
    if (dir.isEmpty())
        return;
    // Every table's open asks, and the directory holds every table's files:
    // a directory unchanged since a listing that found nothing is not listed again.
    const QByteArray dirPath = QFile::encodeName(dir);
    struct stat before {};
    const bool bStat = ::stat(dirPath.constData(), &before) == 0;
    if (bStat && IsQuiet(dirPath, before))
        return;
    // The file system's clock, not the program's: directory times are its.
    timespec listed{};
    (void)::clock_gettime(CLOCK_REALTIME, &listed);
    const MoveFiles files = ListMoveFiles(dir);
    if (bStat)
        RememberListing(dirPath, before, listed, files.journals.isEmpty() && files.locks.isEmpty());
    else
        g_quiet.reset();
    const QStringList& journals = files.journals;
    RemoveOrphanLocks(QDir(dir), files.locks);
    if (journals.isEmpty())
        return;
    struct Recovering {
        Recovering() { g_bRecovering = true; }
        ~Recovering() { g_bRecovering = false; }
    } recovering;
    for (const QString& name : journals) {
        const QString journalPath = QDir(dir).filePath(name);
        int error = 0;
        const int fd = OpenFileRetrying(LockPathOf(journalPath), O_RDWR | O_CREAT, std::nullopt, error);
        if (fd < 0)
            continue;
        // A lock held is a move in progress.
        if (!LockWholeFile(fd, FileLockKind::Exclusive, std::chrono::milliseconds(0))) {
            ::close(fd);
            continue;
        }
        const std::optional<Journal> journal = ReadJournal(journalPath);
        if (!journal) {
            // Gone since the listing (its move ended), or not one of ours.
            if (!QFileInfo::exists(journalPath))
                QFile::remove(LockPathOf(journalPath));
            ::close(fd);
            continue;
        }
        if (journal->source != tablePath && journal->target != tablePath) {
            ::close(fd);
            continue;
        }
        std::vector<std::int32_t> uids;
        const bool bComplete = journal->phase == kPhaseDeleting;
        for (const auto& [sourceUid, copyUid] : journal->pairs)
            uids.push_back(bComplete ? sourceUid : copyUid);
        if (DeleteIds(bComplete ? journal->source : journal->target, journal->uidField, journal->viewType, uids))
            RemoveJournal(journalPath);
        ::close(fd);
    }
}
