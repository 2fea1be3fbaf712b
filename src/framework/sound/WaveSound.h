#pragma once
// Playing a wave file with the sound flags the program has always passed.
// Without an output device the default beep stands in and counts as played;
// a sound that cannot be played tells the user once per run that there is
// no sound driver (14000) and answers FALSE, so callers can switch sounds off.
#include <QString>

class SoundOutput;

// Sound flags, by the values the program has always used.
enum SoundFlag : unsigned {
    SND_SYNC = 0x0000,        // returns when the sound has ended
    SND_ASYNC = 0x0001,       // returns once the sound has started
    SND_NODEFAULT = 0x0002,   // a missing file fails instead of sounding the default beep
    SND_LOOP = 0x0008,        // repeats until the next sound (or an empty name) stops it; never waits
    SND_NOSTOP = 0x0010,      // does not cut off a sound still playing: answers FALSE instead
};

class WaveSound {
public:
    // Plays through the output given (not owned), or the registered one when none.
    explicit WaveSound(SoundOutput* output = nullptr);
    ~WaveSound();

    // An empty file name stops the sound playing. A relative name is looked
    // for in the current directory, then in the program's.
    bool Play(const QString& file, unsigned flags);
    // The one of the running program, used by PlayWaveSound.
    static WaveSound& TheWaveSound();

private:
    SoundOutput& Output();
    void WarnNoDriver(const QString& file);

    SoundOutput* m_output;
    bool m_bWarned = false;                        // 14000 shown in this run
};

// The program's wave sound; flags 0 plays the file to its end.
bool PlayWaveSound(const QString& file, unsigned flags = SND_SYNC);
