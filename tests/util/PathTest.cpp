/*
 * Checks Path first as plain text and then against real files. The text tests split a path into
 * directory, name and extension and compose it again after a part was changed. The file tests work
 * in temporary directories and ask what kind of thing a path names, whether it exists and whether
 * two names lead to the same file. A search tries the exact spelling first and then ignores case,
 * and changing a part makes an earlier result void.
 */
#include "util/Path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The directory keeps its closing slash and the extension its point, so the three parts joined
// give the text again.
struct SplitCase {
    const char* text;
    const char* dir;
    const char* name;
    const char* ext;
};

TEST(Path, SplitsIntoItsParts)
{
    // The extension starts at the last point of the last component: "archive.tar.gz" gives ".gz",
    // while the point in "/a.b/c" belongs to the directory and leaves no extension.
    const SplitCase cases[] = {
        {"/home/ann/CONTACT.DB", "/home/ann/", "CONTACT", ".DB"},
        {"NOTES.TXT", "", "NOTES", ".TXT"},
        {"/a.b/c", "/a.b/", "c", ""},
        {"/data/", "/data/", "", ""},
        {"archive.tar.gz", "", "archive.tar", ".gz"},
        {"/My Documents/letter one.txt", "/My Documents/", "letter one", ".txt"},
        {"", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        const Path path(QString::fromUtf8(c.text));
        EXPECT_EQ(path.GetDrive(), QString()) << c.text;
        EXPECT_EQ(path.GetDir(), QString::fromUtf8(c.dir)) << c.text;
        EXPECT_EQ(path.GetName(), QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(path.GetExt(), QString::fromUtf8(c.ext)) << c.text;
        EXPECT_EQ(path.GetPath(), QString::fromUtf8(c.text)) << "kept whole: " << c.text;
    }
}

TEST(Path, ComposesChangedParts)
{
    Path path(QStringLiteral("/old/place/REPORT.FP"));
    // The directory is given without a closing slash, and composing adds it.
    path.SetDir(QStringLiteral("/new"));
    EXPECT_EQ(path.GetPath(), QStringLiteral("/new/REPORT.FP"));
    // An extension may come with or without its point: "BAK" gets one, ".TXT" below does not get a
    // second.
    path.SetExt(QStringLiteral("BAK"));
    EXPECT_EQ(path.GetPath(), QStringLiteral("/new/REPORT.BAK"));
    path.SetExt(QStringLiteral(".TXT"));
    path.SetName(QStringLiteral("SUMMARY"));
    EXPECT_EQ(path.GetPath(), QStringLiteral("/new/SUMMARY.TXT"));
    EXPECT_EQ(path.GetNameExt(), QStringLiteral("SUMMARY.TXT"));
    // Name and extension are split again at the last point, and the directory stays.
    path.SetNameExt(QStringLiteral("a.b.c"));
    EXPECT_EQ(path.GetName(), QStringLiteral("a.b"));
    EXPECT_EQ(path.GetPath(), QStringLiteral("/new/a.b.c"));
    // An empty directory is composed as "./", so the result still names the current directory.
    path.SetDriveDir(QString());
    EXPECT_EQ(path.GetPath(), QStringLiteral("./a.b.c"));
    // Without an argument the extension is removed. The name "a.b" is not split anew, so its own
    // point does not count as an extension.
    path.SetExt();
    EXPECT_FALSE(path.HasExt());
    EXPECT_EQ(path.GetPath(), QStringLiteral("./a.b"));
}

TEST(Path, OnlyACommandTextIsCutAtItsFirstBlank)
{
    // The program name ends at the first blank. The ordinary constructor must not cut there,
    // because file names may hold blanks.
    EXPECT_EQ(Path::FromCommandText(QStringLiteral("notepad /tmp/a.ini")).GetPath(), QStringLiteral("notepad"));
    EXPECT_EQ(Path(QStringLiteral("/tmp/two words.ini")).GetPath(), QStringLiteral("/tmp/two words.ini"));
}

TEST(Path, DirWithBackslashEndsInASlash)
{
    // Empty text becomes "./" and not "/", which would be the root directory.
    EXPECT_EQ(DirWithBackslash(QString()), QStringLiteral("./"));
    EXPECT_EQ(DirWithBackslash(QStringLiteral("/x")), QStringLiteral("/x/"));
    EXPECT_EQ(DirWithBackslash(QStringLiteral("/x/")), QStringLiteral("/x/"));
    EXPECT_EQ(DirWithBackslash(QStringLiteral("C:")), QStringLiteral("C:/"));
}

TEST(Path, KindAndSearch)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile file(tmp.filePath(QStringLiteral("contact.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // GetKind() answers 2 for a directory, with or without a closing slash, 1 for a file and 0 for
    // nothing there.
    EXPECT_EQ(Path(tmp.path()).GetKind(), 2);
    EXPECT_EQ(Path(tmp.path() + u'/').GetKind(), 2);
    EXPECT_EQ(Path(file.fileName()).GetKind(), 1);
    EXPECT_EQ(Path(tmp.filePath(QStringLiteral("missing"))).GetKind(), 0);

    // Exactly first, then without regard to case.
    const Path upper(tmp.filePath(QStringLiteral("CONTACT.DB")));
    EXPECT_TRUE(upper.Exists());
    // The qualified name is spelled as on disk, "contact.db", not as asked for.
    EXPECT_EQ(upper.GetQualifiedName(), file.fileName());
    EXPECT_FALSE(Path(tmp.filePath(QStringLiteral("NOSUCH.DB"))).Exists());

    // A bare name is looked up in the current directory.
    const QString before = QDir::currentPath();
    // The current directory belongs to the whole process, so it is put back below, before the
    // temporary directory goes away.
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    const Path bare(QStringLiteral("Contact.DB"));
    EXPECT_TRUE(bare.Exists());
    EXPECT_EQ(bare.GetQualifiedName(), file.fileName());
    QDir::setCurrent(before);

    // A changed part means a new search.
    Path moving(file.fileName());
    EXPECT_TRUE(moving.Exists());
    // The first Exists() has already found the file, and that result must not outlive the new
    // name.
    moving.SetName(QStringLiteral("other"));
    EXPECT_FALSE(moving.Exists());
}

TEST(Path, IsSameFileFollowsLinksToTheFile)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("data")));
    // All the files are empty, so equal content cannot be what makes two names the same file.
    for (const char* name : {"data/CONTACT.DB", "data/OTHER.DB"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("data/CONTACT.DB")), dir.filePath(QStringLiteral("data/ALIAS.DB"))));
    // On Unix QFile::link makes symbolic links, so the second hard name needs the system's own
    // link().
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("data/CONTACT.DB"))).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("data/HARD.DB"))).constData()), 0);

    const struct {
        const char* a;
        const char* b;
        bool bSame;
    } cases[] = {
        {"data/CONTACT.DB", "data/CONTACT.DB", true},
        {"data/CONTACT.DB", "data/./CONTACT.DB", true},
        {"data/CONTACT.DB", "linked/CONTACT.DB", true},   // through a linked directory
        {"data/CONTACT.DB", "data/ALIAS.DB", true},       // a symbolic link to the file
        {"data/CONTACT.DB", "data/HARD.DB", true},        // a second name of the file
        {"data/CONTACT.DB", "data/OTHER.DB", false},
        {"linked/OTHER.DB", "data/ALIAS.DB", false},
        {"data/MISSING.DB", "data/MISSING.DB", false},    // nothing is no file, not even itself
        {"data/CONTACT.DB", "data/MISSING.DB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(IsSameFile(dir.filePath(QString::fromLatin1(c.a)), dir.filePath(QString::fromLatin1(c.b))), c.bSame);
        // Asked in both orders, because the answer must not depend on which name comes first.
        EXPECT_EQ(IsSameFile(dir.filePath(QString::fromLatin1(c.b)), dir.filePath(QString::fromLatin1(c.a))), c.bSame);
    }
    // Two empty names are equal as text but name no file.
    EXPECT_FALSE(IsSameFile(QString(), QString()));
}

} // namespace
