/*
 * Converts a tool-bar layout to and from fixed-size byte records. Reading checks the header first,
 * collects the buttons in a local layout and hands it over only when every record has passed, so a
 * refused file leaves the caller's layout as it was. Writing builds the complete image in memory
 * and lets QSaveFile replace the target in one step.
 */
#include "framework/bars/ToolbarLayoutFile.h"

#include "util/ResString.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {

constexpr unsigned kMakerId = 14111;     // "Velmora Computing, Inc."
constexpr unsigned kVersionId = 14086;   // "2.0"
constexpr int kFieldSize = 32;

// The bytes go through uint8_t because a signed char would extend its sign over the high byte: F0
// 00 must give 240, not -16.
std::int16_t ReadI16(const char* p)
{
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}

void PutI16(char* p, std::int16_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
}

// Writes no NUL itself; the buffer must already be zero-filled.
void PutField(char* p, const QString& text)
{
    // At most 31 bytes and the NUL; a character is never cut in half.
    QByteArray bytes = text.toLatin1();
    if (bytes.size() > kFieldSize - 1)
        bytes.truncate(kFieldSize - 1);
    std::memcpy(p, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

char UpperAZ(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

bool LayoutAppNameMatches(const QByteArray& nameField, const QString& title)
{
    QString word = title;
    const int blank = title.indexOf(QLatin1Char(' '));
    // A blank at position 0 must not cut the title to an empty word, which would match every
    // field.
    if (blank > 0)
        word = title.left(blank);
    const QByteArray want = word.toLatin1();
    if (nameField.size() < want.size())
        return false;
    for (int i = 0; i < want.size(); ++i) {
        if (UpperAZ(want[i]) != UpperAZ(nameField[i]))
            return false;
    }
    return true;
}

// layout.appName is input: the caller sets it to the title the header is checked against.
LayoutReadResult ReadToolbarLayout(const QString& path, ToolbarLayout& layout)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LayoutReadResult::OpenFailed;
    const QByteArray header = file.read(kLayoutHeaderSize);
    if (header.size() < kLayoutHeaderSize)
        return LayoutReadResult::Invalid;
    const QByteArray nameField = header.mid(kFieldSize, kFieldSize);
    if (!LayoutAppNameMatches(nameField, layout.appName))
        return LayoutReadResult::Invalid;
    const int count = ReadI16(header.constData() + 130);
    // Counts whole records only: a file of 400 bytes gives (400 - 192) / 64 = 3, so a count of 4
    // is refused.
    const qint64 available = (file.size() - kLayoutHeaderSize) / kLayoutRecordSize;
    if (count < 0 || count > kLayoutMaxRecords || count > available)
        return LayoutReadResult::Invalid;
    ToolbarLayout read;
    read.appName = layout.appName;
    // fromLatin1 stops at the first NUL, which drops the padding.
    read.description = QString::fromLatin1(header.mid(96, kFieldSize).constData());
    read.viewType = ReadI16(header.constData() + 128);
    for (int i = 0; i < count; ++i) {
        const QByteArray record = file.read(kLayoutRecordSize);
        if (record.size() < kLayoutRecordSize)
            return LayoutReadResult::Invalid;
        // Ids above 32767 survive through the unsigned cast: 40000 is read as -25536 and becomes
        // 40000 again.
        const auto id = static_cast<std::uint16_t>(ReadI16(record.constData()));
        const std::int16_t separators = ReadI16(record.constData() + 2);
        if (id == 0 || separators < 0)
            return LayoutReadResult::Invalid;
        read.buttons.push_back({id, separators});
    }
    layout = std::move(read);
    return LayoutReadResult::Ok;
}

bool WriteToolbarLayout(const QString& path, const ToolbarLayout& layout)
{
    // Keeps to the limit the reader accepts, so the count also fits a signed 16-bit value.
    if (layout.buttons.size() > static_cast<std::size_t>(kLayoutMaxRecords))
        return false;
    QByteArray data(kLayoutHeaderSize + kLayoutRecordSize * static_cast<int>(layout.buttons.size()), '\0');
    char* p = data.data();
    PutField(p, LoadResString(kMakerId));
    PutField(p + 32, layout.appName);
    PutField(p + 64, LoadResString(kVersionId));
    PutField(p + 96, layout.description);
    PutI16(p + 128, layout.viewType);
    PutI16(p + 130, static_cast<std::int16_t>(layout.buttons.size()));
    char* r = p + kLayoutHeaderSize;
    for (const ToolbarLayoutButton& button : layout.buttons) {
        PutI16(r, static_cast<std::int16_t>(button.buttonId));
        PutI16(r + 2, button.separators);
        r += kLayoutRecordSize;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
