#include "framework/sound/LoadedSoundOutput.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

namespace {

constexpr const char* kPluginName = "tessary_sound_qt";

// The plugin beside the program, else in the folder the build put it in.
QStringList PluginPaths()
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kPluginName));
#ifdef TESSARY_PLUGIN_DIR
    paths << QDir(QStringLiteral(TESSARY_PLUGIN_DIR)).filePath(QLatin1String(kPluginName));
#endif
    return paths;
}

} // namespace

LoadedSoundOutput::~LoadedSoundOutput() = default;

SoundOutput* LoadedSoundOutput::Output() const
{
    if (m_bTried)
        return m_output.get();
    m_bTried = true;
    using Make = SoundOutput* (*)();
    for (const QString& path : PluginPaths()) {
        // Never unloaded: the output's code must outlive every sound it started.
        QLibrary library(path);
        if (const auto make = reinterpret_cast<Make>(library.resolve("TessaryMakeSoundOutput"))) {
            m_output.reset(make());
            break;
        }
    }
    return m_output.get();
}

bool LoadedSoundOutput::HasDevice() const
{
    const SoundOutput* output = Output();
    return output && output->HasDevice();
}

bool LoadedSoundOutput::IsPlaying() const
{
    // Nothing plays before the first sound loaded the plugin.
    return m_output && m_output->IsPlaying();
}

bool LoadedSoundOutput::Play(const QString& path, bool bLoop, bool bWait)
{
    SoundOutput* output = Output();
    return output && output->Play(path, bLoop, bWait);
}

void LoadedSoundOutput::Stop()
{
    if (m_output)
        m_output->Stop();
}

void LoadedSoundOutput::Beep()
{
    // The beep needs no sound device: it is the window system's.
    QApplication::beep();
}

template <>
SoundOutput& Seam<SoundOutput>::Default()
{
    static LoadedSoundOutput output;
    return output;
}
