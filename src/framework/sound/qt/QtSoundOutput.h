#pragma once
// The system's sound output on Qt Multimedia: wave files through
// QSoundEffect on the default audio output. Built as a plugin of its own
// (tessary_sound_qt), which LoadedSoundOutput loads on the first use of
// sound: Qt Multimedia brings PulseAudio and its codecs into the
// process, which a start without sound should not pay for.
#include "framework/sound/SoundOutput.h"

#include <QPointer>

class QSoundEffect;

class QtSoundOutput final : public SoundOutput {
public:
    QtSoundOutput() = default;
    ~QtSoundOutput() override;

    bool HasDevice() const override;
    bool IsPlaying() const override;
    bool Play(const QString& path, bool bLoop, bool bWait) override;
    void Stop() override;
    void Beep() override;

private:
    // Owned by the application object, so that it never outlives the audio
    // back end; null when nothing plays.
    QPointer<QSoundEffect> m_effect;
};
