/*
 * A Path holds one value in two forms, the whole text and its parts, and derives either from the
 * other when asked. SetPath makes the text current and the parts stale; a part setter splits
 * first, changes its part and makes the text stale, so that GetPath composes it on the next call.
 * Both kinds of change drop the result that Search keeps. The const getters write these mutable
 * members, so threads sharing one object need a lock even to read.
 */
#include "util/Path.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

Path Path::FromCommandText(const QString& command)
{
    const qsizetype blank = command.indexOf(u' ');
    return Path(blank < 0 ? command : command.left(blank));
}

void Path::SetPath(const QString& text)
{
    m_text = text;
    m_bTextCurrent = true;
    m_bSplit = false;
    m_bSearched = false;
}

QString Path::GetPath() const
{
    if (!m_bTextCurrent) {
        QString text = m_drive + m_dir;
        if (!m_dir.isEmpty() && !m_dir.endsWith(u'/') && !m_name.isEmpty())
            text += u'/';
        text += m_name;
        // SetExt takes both forms: "txt" and ".txt" compose to the same text.
        if (!m_ext.isEmpty() && !m_ext.startsWith(u'.'))
            text += u'.';
        text += m_ext;
        m_text = text;
        m_bTextCurrent = true;
    }
    return m_text;
}

void Path::Split() const
{
    if (m_bSplit)
        return;
    // The parts are stale only while the text is current, so this call never composes from stale
    // parts.
    const QString text = GetPath();
    const qsizetype slash = text.lastIndexOf(u'/');
    // A drive in the text stays in the directory: "c:/x/y.txt" gives "c:/x/", "y" and ".txt".
    m_drive.clear();
    m_dir = text.left(slash + 1);
    const QString nameExt = text.mid(slash + 1);
    // The last dot counts: "a.tar.gz" gives "a.tar" and ".gz", while ".profile" is all extension.
    const qsizetype dot = nameExt.lastIndexOf(u'.');
    m_name = dot < 0 ? nameExt : nameExt.left(dot);
    m_ext = dot < 0 ? QString() : nameExt.mid(dot);
    m_bSplit = true;
}

// The parts hold the value from here on. Callers must Split before they assign, or a later split
// would overwrite the new part.
void Path::ChangePart()
{
    m_bTextCurrent = false;
    m_bSearched = false;
}

void Path::SetDrive(const QString& drive) { Split(); m_drive = drive.left(2); ChangePart(); }
void Path::SetDir(const QString& dir) { Split(); m_dir = dir; ChangePart(); }
void Path::SetName(const QString& name) { Split(); m_name = name; ChangePart(); }
void Path::SetExt(const QString& ext) { Split(); m_ext = ext; ChangePart(); }

void Path::SetDriveDir(const QString& dir)
{
    Split();
    m_drive.clear();
    m_dir = DirWithBackslash(dir);
    ChangePart();
}

void Path::SetNameExt(const QString& nameExt)
{
    Split();
    const qsizetype dot = nameExt.lastIndexOf(u'.');
    m_name = dot < 0 ? nameExt : nameExt.left(dot);
    m_ext = dot < 0 ? QString() : nameExt.mid(dot);
    ChangePart();
}

void Path::Search() const
{
    if (m_bSearched)
        return;
    // Set before the lookup, so a miss is kept too: a file created later stays unfound until the
    // path changes.
    m_bSearched = true;
    m_bFound = false;
    m_qualified.clear();

    QString text = GetPath();
    if (text.isEmpty())
        return;
    if (!text.contains(u'/'))
        text.prepend(QStringLiteral("./"));
    const QFileInfo exact(text);
    if (exact.exists()) {
        m_bFound = true;
        m_qualified = exact.absoluteFilePath();
        return;
    }
    // Files copied from other systems may differ in case from the names we use.
    const QString name = exact.fileName();
    // A text ending in '/' has no name to compare.
    if (name.isEmpty())
        return;
    const QDir dir = exact.absoluteDir();
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // If several entries differ only in case, the first one listed wins.
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            m_bFound = true;
            m_qualified = dir.absoluteFilePath(entry);
            return;
        }
    }
}

int Path::GetKind() const
{
    const QString text = GetPath();
    if (text.isEmpty())
        return 0;
    struct stat info {};
    // stat follows links, so a link to a regular file gives 1; any failure, a denied directory
    // included, gives 0.
    if (::stat(QFile::encodeName(text).constData(), &info) != 0)
        return 0;
    return S_ISREG(info.st_mode) ? 1 : 2;
}

QString DirWithBackslash(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("./");
    if (text.endsWith(u'/'))
        return text;
    return text + u'/';
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
