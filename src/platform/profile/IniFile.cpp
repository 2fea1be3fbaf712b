#include "platform/profile/IniFile.h"

#include "platform/profile/IniReadTurns.h"
#include "util/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings hold the password's hash: what this file creates is the user's
// alone. Directories that exist already keep their modes.
constexpr mode_t kDirMode = 0700;
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool MakeOwnDirectories(const QString& dir)
{
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !MakeOwnDirectories(parent))
        return false;
    return ::mkdir(QFile::encodeName(clean).constData(), kDirMode) == 0 || QFileInfo(clean).isDir();
}

// The companion lock file, made the user's alone when missing.
void CreateOwnFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

bool IniFile::Stamp::operator==(const Stamp& other) const
{
    if (!exists || !other.exists)
        return exists == other.exists;
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

IniFile::Stamp IniFile::StampNow() const
{
    Stamp stamp;
    struct stat info {};
    // stat follows symbolic links: a link turned to another file is a change.
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

QString IniFile::ResolvedPath() const
{
    // As QSaveFile resolves it, so that the lock belongs to the file written.
    QFileInfo info(m_path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QString directory = info.absoluteDir().canonicalPath();
    return directory.isEmpty() ? info.absoluteFilePath() : directory + u'/' + info.fileName();
}

IniDocument IniFile::Parse(const QString& path) const
{
    ++m_parseCount;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument(file.readAll());
}

const IniDocument& IniFile::Current() const
{
    // One look at the file a turn of the event loop, when turns are counted.
    const std::uint64_t turn = IniReadTurns::Current();
    if (m_stamp && turn != 0 && turn == m_stampTurn)
        return m_document;
    // The stamp is taken before the read: a change during the read makes the
    // next read parse again rather than keep a text older than its stamp.
    const Stamp now = StampNow();
    if (!m_stamp || !(*m_stamp == now)) {
        m_document = now.exists ? Parse(m_path) : IniDocument();
        m_stamp = now;
    }
    m_stampTurn = turn;
    return m_document;
}

std::optional<QString> IniFile::Read(const QString& section, const QString& key) const
{
    return Current().Read(section, key);
}

QStringList IniFile::Sections() const { return Current().Sections(); }

QStringList IniFile::Keys(const QString& section) const { return Current().Keys(section); }

bool IniFile::Write(const QString& section, const QString& key, const QString& value)
{
    if (!IniDocument::IsWritableName(section, key, value))
        return false;
    return Update([&](IniDocument& doc) { return doc.Write(section, key, value); }, true);
}

bool IniFile::WriteKeys(const QString& section, const std::vector<std::pair<QString, QString>>& keys)
{
    for (const auto& [key, value] : keys)
        if (!IniDocument::IsWritableName(section, key, value))
            return false;
    return Update(
        [&](IniDocument& doc) {
            for (const auto& [key, value] : keys)
                if (!doc.Write(section, key, value))
                    return false;
            return true;
        },
        true);
}

bool IniFile::RemoveKey(const QString& section, const QString& key)
{
    return Update([&](IniDocument& doc) { return doc.RemoveKey(section, key); }, false);
}

bool IniFile::RemoveSection(const QString& section)
{
    return Update([&](IniDocument& doc) { return doc.RemoveSection(section); }, false);
}

bool IniFile::Update(const std::function<bool(IniDocument&)>& change, bool bRefusable)
{
    const QString path = ResolvedPath();
    if (!MakeOwnDirectories(QFileInfo(m_path).absolutePath()) || !MakeOwnDirectories(QFileInfo(path).absolutePath()))
        return false;
    CreateOwnFile(path + QStringLiteral(".lock"));

    int error = 0;
    const int lockFd = OpenFileRetrying(path + QStringLiteral(".lock"), O_RDWR | O_CREAT, FileLockKind::Exclusive,
                                        error);
    if (lockFd < 0)
        return false;

    // Read again under the lock, whatever the stamp says: another program may
    // have written since our last read.
    const Stamp before = StampNow();
    IniDocument doc = Parse(path);
    const QByteArray oldText = doc.ToText();
    const bool bNew = !QFileInfo::exists(path);
    bool bDone = true;
    // A change that leaves the text as it was (a value written again) is
    // not written: no new file, no sync.
    const bool bChanged = change(doc);
    if (bChanged && (bNew || doc.ToText() != oldText)) {
        // A new file is the user's alone; an existing one keeps its mode.
        QSaveFile out(path);
        bDone = out.open(QIODevice::WriteOnly) && (!bNew || out.setPermissions(kFileMode))
                && out.write(doc.ToText()) >= 0 && out.commit();
        if (bDone) {
            // Still under the lock: the file is the text just written.
            m_stamp = StampNow();
            m_stampTurn = IniReadTurns::Current();
            m_document = std::move(doc);
        }
    } else if (!bChanged && bRefusable) {
        bDone = false;
    } else {
        m_stamp = before;
        m_stampTurn = IniReadTurns::Current();
        m_document = std::move(doc);
    }
    ::close(lockFd);
    return bDone;
}
