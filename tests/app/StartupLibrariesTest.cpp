// The program's libraries: sound (Qt Multimedia, PulseAudio) and printing's
// CUPS library are loaded when first used, never linked, so that a start
// pays for neither; Qt Network (with Kerberos and libproxy) is not linked at
// all: the inter-application socket is the program's own. Checked in a
// process of its own, which links what the program links and has touched no
// sound or printer.
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void NoSoundOrCupsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        std::exit(1);
    const QByteArray mapped = maps.readAll();
    for (const char* library : {"libQt6Multimedia", "libpulse", "libcups", "libQt6Network", "libgssapi"})
        if (mapped.contains(library))
            std::exit(2);
    std::exit(0);
}

} // namespace

TEST(StartupLibrariesDeathTest, NeitherSoundNorCupsIsLinked)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // a fresh process, not a fork of this one
    EXPECT_EXIT(NoSoundOrCupsMapped(), ::testing::ExitedWithCode(0), "");
}
