#include "browser/layout/ColumnInfo.h"

#include <cstring>

namespace {

constexpr int kFieldAt = 0;
constexpr int kWidthAt = 2;
constexpr int kJustAt = 4;
constexpr int kOneAt = 6;
constexpr int kTitleAt = 8;
constexpr int kBitmapAsTextAt = 136;
constexpr int kOneAgainAt = 138;

void PutShort(char* at, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    at[0] = static_cast<char>(u & 0xFF);
    at[1] = static_cast<char>(u >> 8);
}

std::int16_t GetShort(const char* at)
{
    const auto lo = static_cast<std::uint8_t>(at[0]);
    const auto hi = static_cast<std::uint8_t>(at[1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

}  // namespace

ColumnInfo ColumnInfo::Init(std::int16_t fieldNumber)
{
    ColumnInfo info;
    info.field = fieldNumber;
    return info;
}

QString ColumnInfo::FitTitle(const QString& title)
{
    QString fitted = title;
    // Shorten by whole characters (a surrogate pair counts as one).
    auto chop = [&fitted] { fitted.chop(fitted.size() >= 2 && fitted.back().isLowSurrogate() ? 2 : 1); };
    while (fitted.size() > kMaxTitleChars)
        chop();
    while (fitted.toUtf8().size() > kTitleBytes - 1)
        chop();
    return fitted;
}

void ColumnInfo::AppendTo(QByteArray& out) const
{
    char bytes[kSize] = {};
    PutShort(bytes + kFieldAt, field);
    PutShort(bytes + kWidthAt, width);
    PutShort(bytes + kJustAt, just);
    PutShort(bytes + kOneAt, 1);
    const QByteArray utf8 = FitTitle(title).toUtf8();
    std::memcpy(bytes + kTitleAt, utf8.constData(), static_cast<std::size_t>(utf8.size()));
    PutShort(bytes + kBitmapAsTextAt, bitmapAsText);
    PutShort(bytes + kOneAgainAt, 1);
    out.append(bytes, kSize);
}

std::optional<ColumnInfo> ColumnInfo::FromBytes(const char* data)
{
    const char* title = data + kTitleAt;
    const void* end = std::memchr(title, 0, kTitleBytes);
    if (!end)
        return std::nullopt;
    ColumnInfo info;
    info.field = GetShort(data + kFieldAt);
    info.width = GetShort(data + kWidthAt);
    info.just = GetShort(data + kJustAt);
    info.title = QString::fromUtf8(title, static_cast<const char*>(end) - title);
    info.bitmapAsText = GetShort(data + kBitmapAsTextAt);
    return info;
}
