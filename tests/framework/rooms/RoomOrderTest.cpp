// The framework's rooms keep their order: a file includes only headers of its
// own room or of the rooms listed before it in src/framework/CMakeLists.txt.
// The linker would find most offenders too, but only in the programs that
// happen to pull the offending object in; this reads every file.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString FrameworkDir() { return QStringLiteral(TESSARY_SOURCE_DIR "/src/framework"); }

QStringList RoomOrder()
{
    QFile file(FrameworkDir() + QStringLiteral("/CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList rooms;
    static const QRegularExpression subdir(QStringLiteral(R"(^add_subdirectory\((\w+)\))"),
                                           QRegularExpression::MultilineOption);
    for (auto it = subdir.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        rooms << it.next().captured(1);
    return rooms;
}

} // namespace

TEST(FrameworkRooms, EveryIncludePointsDownOrSideways)
{
    const QStringList rooms = RoomOrder();
    ASSERT_GE(rooms.size(), 10);
    static const QRegularExpression include(QStringLiteral(R"(#include "framework/(\w+)/\w+\.h")"));
    QStringList offenders;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        QDirIterator files(FrameworkDir() + QLatin1Char('/') + rooms[i], {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            for (auto it = include.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
                const QString target = it.next().captured(1);
                const qsizetype at = rooms.indexOf(target);
                if (at < 0 || at > i)
                    offenders << QStringLiteral("%1 -> %2").arg(file.fileName(), target);
            }
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

TEST(FrameworkRooms, NoSourceLeftOutsideTheRooms)
{
    const QStringList loose = QDir(FrameworkDir()).entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    EXPECT_TRUE(loose.isEmpty()) << loose.join(QLatin1Char(' ')).toStdString();
}
