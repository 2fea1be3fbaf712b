// The browser's rooms keep their order: a file includes only headers of its
// own room or of the rooms listed before it in src/browser/CMakeLists.txt,
// and nothing of the layers above the browser. The linker would find most
// offenders too, but only in the programs that happen to pull the offending
// object in; this reads every file.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString BrowserDir() { return QStringLiteral(TESSARY_SOURCE_DIR "/src/browser"); }

QStringList RoomOrder()
{
    QFile file(BrowserDir() + QStringLiteral("/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList rooms;
    static const QRegularExpression subdir(QStringLiteral(R"(^add_subdirectory\((\w+)\))"),
                                           QRegularExpression::MultilineOption);
    for (auto it = subdir.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        rooms << it.next().captured(1);
    return rooms;
}

// Every include of the file that names a header of the tree, as "layer/room/Name.h".
QStringList ProjectIncludes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    static const QRegularExpression include(QStringLiteral(R"re(#include "([\w/]+\.h)")re"));
    QStringList names;
    for (auto it = include.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

}  // namespace

TEST(BrowserRooms, EveryIncludePointsDownOrSideways)
{
    const QStringList rooms = RoomOrder();
    ASSERT_GE(rooms.size(), 8);
    static const QStringList layersAbove = {QStringLiteral("folders"), QStringLiteral("modules"),
                                            QStringLiteral("app"), QStringLiteral("launcher"),
                                            QStringLiteral("tools")};
    QStringList offenders;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        QDirIterator files(BrowserDir() + QLatin1Char('/') + rooms[i], {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            for (const QString& name : ProjectIncludes(path)) {
                const QStringList parts = name.split(QLatin1Char('/'));
                bool bUp = layersAbove.contains(parts.front());
                if (parts.front() == QLatin1String("browser")) {
                    const qsizetype at = parts.size() == 3 ? rooms.indexOf(parts[1]) : -1;
                    bUp = at < 0 || at > i;
                }
                if (bUp)
                    offenders << QStringLiteral("%1 -> %2").arg(path, name);
            }
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

TEST(BrowserRooms, NoSourceLeftOutsideTheRooms)
{
    const QStringList loose = QDir(BrowserDir()).entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    EXPECT_TRUE(loose.isEmpty()) << loose.join(QLatin1Char(' ')).toStdString();
}

TEST(BrowserRooms, EveryRoomFolderIsInTheOrder)
{
    const QStringList rooms = RoomOrder();
    const QStringList folders = QDir(BrowserDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
        EXPECT_TRUE(rooms.contains(folder)) << folder.toStdString();
}

// The notes editor stands below the browser, which opens it.
TEST(BrowserRooms, TheNotesEditorNamesNothingAboveIt)
{
    static const QStringList above = {QStringLiteral("browser"), QStringLiteral("folders"), QStringLiteral("modules"),
                                      QStringLiteral("app"), QStringLiteral("launcher"), QStringLiteral("tools")};
    QStringList offenders;
    QDirIterator files(QStringLiteral(TESSARY_SOURCE_DIR "/src/notes"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files);
    ASSERT_TRUE(files.hasNext());
    while (files.hasNext()) {
        const QString path = files.next();
        for (const QString& name : ProjectIncludes(path))
            if (above.contains(name.section(QLatin1Char('/'), 0, 0)))
                offenders << QStringLiteral("%1 -> %2").arg(path, name);
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}
