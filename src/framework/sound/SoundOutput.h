#pragma once
// The sound device as the wave-sound routine needs it: whether there is an
// output, playing one file, and the default beep. The system's output
// (Seam<SoundOutput>'s default) is LoadedSoundOutput, which loads the Qt
// Multimedia one on first use; tests register their own.
#include "util/Seam.h"

#include <QString>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Whether a sound output device exists.
    virtual bool HasDevice() const = 0;
    // Whether a sound started here is still playing.
    virtual bool IsPlaying() const = 0;
    // Plays an existing file, cutting off the sound before it; repeated until
    // stopped with bLoop; with bWait returns when it has ended. FALSE when it
    // cannot be played.
    virtual bool Play(const QString& path, bool bLoop, bool bWait) = 0;
    virtual void Stop() = 0;
    virtual void Beep() = 0;
};

template <> SoundOutput& Seam<SoundOutput>::Default();
