/*
 * Turns a sound name and flags into calls on a SoundOutput. Play settles the special cases first,
 * and only then looks for the file and starts it. A failure to play goes through WarnNoDriver,
 * whose flag lasts as long as the WaveSound object; PlayWaveSound shares one such object.
 */
#include "framework/sound/WaveSound.h"

#include "framework/sound/SoundOutput.h"
#include "util/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr unsigned kNoSoundDriverId = 14000;

// The file a sound name stands for; empty when there is none.
QString FindSoundFile(const QString& file)
{
    const QFileInfo info(file);
    // An absolute name is checked only where it points; the folders below are never tried for it.
    if (info.isAbsolute())
        return info.isFile() ? info.filePath() : QString();
    QStringList dirs {QDir::currentPath()};
    if (QCoreApplication::instance())
        dirs.append(QCoreApplication::applicationDirPath());
    for (const QString& dir : dirs) {
        const QFileInfo found(QDir(dir), file);
        if (found.isFile())
            return found.absoluteFilePath();
    }
    return QString();
}

} // namespace

WaveSound::WaveSound(SoundOutput* output) : m_output(output) {}

WaveSound::~WaveSound() = default;

WaveSound& WaveSound::TheWaveSound()
{
    static WaveSound sound;
    return sound;
}

SoundOutput& WaveSound::Output() { return m_output ? *m_output : Seam<SoundOutput>::Get(); }

bool WaveSound::Play(const QString& file, unsigned flags)
{
    SoundOutput& output = Output();
    if (!output.HasDevice()) {
        output.Beep();
        return true;
    }
    if (file.isEmpty()) {
        output.Stop();
        return true;
    }
    // A sound still playing is no missing driver: no message.
    if ((flags & SND_NOSTOP) && output.IsPlaying())
        return false;
    bool bPlayed = false;
    const QString path = FindSoundFile(file);
    if (!path.isEmpty()) {
        const bool bLoop = flags & SND_LOOP;
        // A loop has no end to wait for: flags 0 waits, while SND_LOOP or SND_ASYNC returns at
        // once.
        bPlayed = output.Play(path, bLoop, !bLoop && !(flags & SND_ASYNC));
    } else if (!(flags & SND_NODEFAULT)) {
        // A missing file sounds the default instead.
        output.Stop();
        output.Beep();
        // Counting the beep as played skips the warning, so a missing file warns only with
        // SND_NODEFAULT.
        bPlayed = true;
    }
    if (!bPlayed)
        WarnNoDriver(file);
    return bPlayed;
}

void WaveSound::WarnNoDriver(const QString& file)
{
    if (m_bWarned)
        return;
    // Set before the box opens, so a sound that fails while it is showing brings up no second one.
    m_bWarned = true;
    const QByteArray name = file.toLocal8Bit();
    WarningBox(kNoSoundDriverId, name.constData());
}

bool PlayWaveSound(const QString& file, unsigned flags)
{
    return WaveSound::TheWaveSound().Play(file, flags);
}
