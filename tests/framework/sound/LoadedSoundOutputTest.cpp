// The default sound output loads Qt Multimedia with its first sound, not
// with the program: checked in a process of its own, whose libraries no
// other test has touched.
#include "framework/sound/LoadedSoundOutput.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool MultimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

void LoadsOnFirstUse()
{
    if (MultimediaMapped())
        std::exit(1);
    LoadedSoundOutput output;
    if (output.IsPlaying() || MultimediaMapped())   // nothing to stop or ask before a sound
        std::exit(2);
    output.Stop();
    if (MultimediaMapped())
        std::exit(3);
    (void)output.HasDevice();
    if (!output.IsLoaded() || !MultimediaMapped())
        std::exit(4);
    std::exit(0);
}

} // namespace

TEST(LoadedSoundOutputDeathTest, MultimediaLoadsWithTheFirstSound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // a fresh process, not a fork of this one
    EXPECT_EXIT(LoadsOnFirstUse(), ::testing::ExitedWithCode(0), "");
}
