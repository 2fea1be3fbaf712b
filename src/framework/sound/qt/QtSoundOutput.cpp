#include "framework/sound/qt/QtSoundOutput.h"

#include "framework/base/DispatchGuard.h"
#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <functional>

namespace {

constexpr int kLoadLimitMs = 10000;
// A synchronous sound holds the caller for its length and a margin, at most
// this long (also when its length is unknown); a longer sound plays on by itself.
constexpr int kPlayLimitMs = 60000;
constexpr int kPlayMarginMs = 2000;

quint32 LittleEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The playing time of a wave file from its header, 0 when it cannot be told.
qint64 WaveLengthMs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return 0;
        const quint32 size = LittleEndian32(chunk, 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.peek(12);
            if (format.size() < 12)
                return 0;
            byteRate = LittleEndian32(format, 8);
        } else if (chunk.startsWith("data")) {
            return byteRate ? qint64(size) * 1000 / byteRate : 0;
        }
        if (!file.seek(file.pos() + size + (size & 1)))   // chunks are padded to even lengths
            return 0;
    }
}

// Runs a local loop without user input until done() holds, the effect goes
// away or the time is over. Timers and other sounds may run meanwhile, hence
// the guarded pointer.
void WaitFor(const QPointer<QSoundEffect>& effect, const std::function<bool()>& done, int limitMs)
{
    if (!effect || done())
        return;
    QEventLoop loop;
    auto check = [&] {
        if (!effect || done())
            loop.quit();
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, GuardedSlot(check));
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, GuardedSlot(check));
    QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QtSoundOutput::~QtSoundOutput()
{
    delete m_effect.data();
}

bool QtSoundOutput::HasDevice() const
{
    // The default output is null exactly when there is none. Asked instead of
    // the device list: a list of devices does not compile against Qt 6.4 here.
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool QtSoundOutput::IsPlaying() const
{
    return m_effect && m_effect->isPlaying();
}

bool QtSoundOutput::Play(const QString& path, bool bLoop, bool bWait)
{
    Stop();
    if (!QCoreApplication::instance())
        return false;
    QPointer<QSoundEffect> effect = new QSoundEffect(QCoreApplication::instance());
    m_effect = effect;
    effect->setLoopCount(bLoop ? int(QSoundEffect::Infinite) : 1);
    effect->setSource(QUrl::fromLocalFile(path));
    // A sound started meanwhile takes the place of this one: that is no failure.
    auto superseded = [&] { return !effect || effect != m_effect; };
    WaitFor(effect, [&] { return superseded() || effect->status() != QSoundEffect::Loading; }, kLoadLimitMs);
    if (superseded())
        return true;
    if (effect->status() != QSoundEffect::Ready) {
        Stop();
        return false;
    }
    effect->play();
    if (effect->status() == QSoundEffect::Error) {
        Stop();
        return false;
    }
    if (bWait) {
        const qint64 length = WaveLengthMs(path);
        const int limit = length > 0 ? int(std::min<qint64>(length + kPlayMarginMs, kPlayLimitMs)) : kPlayLimitMs;
        WaitFor(effect, [&] {
            return superseded() || !effect->isPlaying() || effect->status() == QSoundEffect::Error;
        }, limit);
    }
    return superseded() || effect->status() != QSoundEffect::Error;
}

void QtSoundOutput::Stop()
{
    if (!m_effect)
        return;
    QSoundEffect* effect = m_effect;
    m_effect = nullptr;
    effect->stop();
    // Later: a loop waiting on it may still be inside one of its signals.
    effect->deleteLater();
}

void QtSoundOutput::Beep()
{
    QApplication::beep();
}

// The plugin's one entry, which LoadedSoundOutput resolves; the caller owns
// the output, and the library stays loaded while it lives.
extern "C" Q_DECL_EXPORT SoundOutput* TessaryMakeSoundOutput()
{
    return new QtSoundOutput;
}
