#pragma once
// The system's sound output as Seam<SoundOutput>'s default: the Qt
// Multimedia output of the plugin tessary_sound_qt, loaded on the first call
// that needs it (a start that plays nothing loads none of its libraries).
// Without the plugin there is no device, nothing plays and the beep is the
// window system's.
#include "framework/sound/SoundOutput.h"

#include <memory>

class LoadedSoundOutput final : public SoundOutput {
public:
    LoadedSoundOutput() = default;
    ~LoadedSoundOutput() override;

    bool HasDevice() const override;
    bool IsPlaying() const override;
    bool Play(const QString& path, bool bLoop, bool bWait) override;
    void Stop() override;
    void Beep() override;

    // Whether the plugin's output is there (loading it on the first ask).
    bool IsLoaded() const { return Output() != nullptr; }

private:
    SoundOutput* Output() const;

    mutable bool m_bTried = false;
    mutable std::unique_ptr<SoundOutput> m_output;
};
