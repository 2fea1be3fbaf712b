/*
 * Runs each test in a database session over its own temporary directory. The constructor points
 * the XDG data and config folders into that directory; SetUp, which gtest calls once the whole
 * fixture is built, opens the session, and TearDown closes it while m_dir still exists. A child
 * test opens the directory named by kChildDirVar instead.
 */
#include "DbFixture.h"

#include "platform/dbengine/DbSession.h"
#include "util/Directories.h"
#include "util/Time.h"

#include <QFile>
#include <QtEndian>

DbFixture::DbFixture()
{
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("xdg")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("xdg-config")).toUtf8());
    ForgetDirectories();
}

void DbFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(OpenDatabaseWith(DbEngineOptions(), m_dir.path() + QLatin1Char('/')));
}

void DbFixture::TearDown()
{
    CloseDatabase();
    ForgetDirectories();
}

QString DbFixture::DataDir() const { return GetDatabaseDir(); }

std::int64_t DbFixture::ReadCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Any size but four bytes counts as unreadable. The 64-bit result keeps a full counter,
    // 4294967295, distinct from the -1 for failure.
    if (bytes.size() != 4)
        return -1;
    return qFromLittleEndian<std::uint32_t>(bytes.constData());
}

void DbFixture::WriteCounter(const QString& path, std::uint32_t value)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    char bytes[4];
    qToLittleEndian(value, bytes);
    file.write(bytes, 4);
}

int DbFixture::CountBoxes(const QString& textStart) const
{
    int n = 0;
    for (const auto& box : m_boxes.boxes)
        if (box.text.startsWith(textStart))
            ++n;
    return n;
}

bool OpenChildSession()
{
    return OpenDatabaseWith(DbEngineOptions(), qEnvironmentVariable(kChildDirVar) + QLatin1Char('/'));
}

std::uint32_t SecondsFromNow(const Time& time)
{
    const Time now;
    // The smaller is taken from the larger because the result is unsigned.
    return now >= time ? now - time : time - now;
}
