// The wave sound against a recording output: the beep without a device, the
// flags' meaning, and the no-driver message shown once per run.
#include "framework/sound/LoadedSoundOutput.h"
#include "framework/sound/SoundOutput.h"
#include "framework/sound/WaveSound.h"
#include "support/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecordingOutput final : public SoundOutput {
public:
    struct Played { QString path; bool bLoop; bool bWait; };

    bool HasDevice() const override { return bDevice; }
    bool IsPlaying() const override { return bPlaying; }
    bool Play(const QString& path, bool bLoop, bool bWait) override
    {
        played.append({path, bLoop, bWait});
        bPlaying = bPlays && !bWait;
        return bPlays;
    }
    void Stop() override { ++stops; bPlaying = false; }
    void Beep() override { ++beeps; }

    bool bDevice = true;
    bool bPlays = true;
    bool bPlaying = false;
    QList<Played> played;
    int beeps = 0;
    int stops = 0;
};

class WaveSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        wave = dir.filePath(QStringLiteral("ding.wav"));
        QFile file(wave);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }

    QTemporaryDir dir;
    QString wave;
    RecordingOutput output;
    WaveSound sound {&output};
    RecordingMessageBoxes boxes;
};

const QString kNoDriverText = QStringLiteral(
    "Unable to play wave file \"%1\" because a sound driver is not installed.  Check the sound settings of the system.");

} // namespace

TEST_F(WaveSoundTest, WithoutDeviceBeepsAndSucceeds)
{
    output.bDevice = false;
    output.bPlays = false;
    EXPECT_TRUE(sound.Play(wave, SND_SYNC));
    EXPECT_TRUE(sound.Play(dir.filePath(QStringLiteral("missing.wav")), SND_NODEFAULT));
    EXPECT_EQ(output.beeps, 2);
    EXPECT_TRUE(output.played.isEmpty());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(WaveSoundTest, FlagsChooseWaitingAndLooping)
{
    struct Case { unsigned flags; bool bLoop; bool bWait; };
    constexpr Case kCases[] = {
        {SND_SYNC, false, true},
        {SND_ASYNC, false, false},
        {SND_LOOP, true, false},          // a loop never holds the caller
        {SND_ASYNC | SND_LOOP, true, false},
        {SND_NODEFAULT, false, true},
    };
    for (const Case& c : kCases) {
        output.played.clear();
        EXPECT_TRUE(sound.Play(wave, c.flags)) << c.flags;
        ASSERT_EQ(output.played.size(), 1) << c.flags;
        EXPECT_EQ(output.played[0].path, wave);
        EXPECT_EQ(output.played[0].bLoop, c.bLoop) << c.flags;
        EXPECT_EQ(output.played[0].bWait, c.bWait) << c.flags;
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(WaveSoundTest, FailingPlayWarnsOncePerRun)
{
    output.bPlays = false;
    EXPECT_FALSE(sound.Play(wave, SND_SYNC));
    EXPECT_FALSE(sound.Play(wave, SND_ASYNC));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, kNoDriverText.arg(wave));
    EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(output.played.size(), 2);   // each call tried to play
}

TEST_F(WaveSoundTest, MissingFileSoundsTheDefaultUnlessTold)
{
    const QString missing = dir.filePath(QStringLiteral("missing.wav"));
    EXPECT_TRUE(sound.Play(missing, SND_SYNC));
    EXPECT_EQ(output.beeps, 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());

    EXPECT_FALSE(sound.Play(missing, SND_NODEFAULT));
    EXPECT_EQ(output.beeps, 1);
    EXPECT_EQ(boxes.LastText(), kNoDriverText.arg(missing));
    EXPECT_TRUE(output.played.isEmpty());
}

TEST_F(WaveSoundTest, NoStopLeavesAPlayingSoundAndAnEmptyNameStopsIt)
{
    ASSERT_TRUE(sound.Play(wave, SND_ASYNC | SND_LOOP));
    ASSERT_TRUE(output.IsPlaying());
    EXPECT_FALSE(sound.Play(wave, SND_ASYNC | SND_NOSTOP));
    EXPECT_EQ(output.played.size(), 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());   // busy is no missing driver

    EXPECT_TRUE(sound.Play(QString(), SND_ASYNC));
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_TRUE(sound.Play(wave, SND_ASYNC | SND_NOSTOP));
    EXPECT_EQ(output.played.size(), 2);
}

TEST(WaveSoundProgram, PlayWaveSoundUsesTheRegisteredOutput)
{
    RecordingOutput output;
    output.bDevice = false;
    const SeamScope<SoundOutput> scope(output);
    EXPECT_TRUE(PlayWaveSound(QStringLiteral("bell.wav")));
    EXPECT_EQ(output.beeps, 1);
}

// The system's output, through the plugin the default loads.
TEST(QtSoundOutput, UndecodableFileFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFFjunkjunk");
    file.close();
    auto& output = dynamic_cast<LoadedSoundOutput&>(Seam<SoundOutput>::Default());
    ASSERT_TRUE(output.IsLoaded());
    EXPECT_FALSE(output.Play(path, false, true));
    EXPECT_FALSE(output.IsPlaying());
}
