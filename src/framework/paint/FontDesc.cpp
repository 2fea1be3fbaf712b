#include "framework/paint/FontDesc.h"

#include "util/Profile.h"
#include "util/ProfileBackend.h"

#include <QGuiApplication>
#include <QPaintDevice>

#include <cmath>
#include <optional>

namespace {
// The defaults take the system's face: the program's old fixed faces are not on a Linux desktop.
QString SystemFace() { return QGuiApplication::font().family(); }
} // namespace

FontDesc::FontDesc() : faceName(SystemFace()) {}

FontDesc::FontDesc(const QString& face, int size, bool bBold, bool bItalic, std::uint32_t rgb)
    : bold(bBold), italic(bItalic), pointSize(size), colour(rgb)
{
    SetFaceName(face);
}

void FontDesc::SetFaceName(const QString& face) { faceName = face.left(kFaceChars); }

void FontDesc::ReadIni(const QString& section, const QString& prefix)
{
    // Each read of a setting looks at the file anew, and most fonts are never
    // set: which keys the section holds is looked at once, and only those are
    // read; a key it lacks keeps its value.
    const QStringList held = Seam<ProfileBackend>::Get().Keys(ProfileFile::Private, section);
    const auto key = [&](const char* name) -> std::optional<QString> {
        QString full = prefix + QLatin1String(name);
        if (!held.contains(full, Qt::CaseInsensitive))
            return std::nullopt;
        return full;
    };
    if (const auto k = key("FontName"))
        SetFaceName(GetIniString(section, *k, faceName));
    if (const auto k = key("PointSize"))
        pointSize = GetIniInt(section, *k, pointSize);
    if (const auto k = key("IsBold"))
        bold = GetIniInt(section, *k, bold) != 0;
    if (const auto k = key("IsItalic"))
        italic = GetIniInt(section, *k, italic) != 0;
    if (const auto k = key("Color"))
        colour = GetIniULong(section, *k, colour);
}

void FontDesc::WriteIni(const QString& section, const QString& prefix) const
{
    WriteIniString(section, prefix + QStringLiteral("FontName"), faceName);
    WriteIniInt(section, prefix + QStringLiteral("PointSize"), pointSize);
    WriteIniInt(section, prefix + QStringLiteral("IsBold"), bold);
    WriteIniInt(section, prefix + QStringLiteral("IsItalic"), italic);
    WriteIniULong(section, prefix + QStringLiteral("Color"), colour);
}

int FontDesc::LogicalHeight(int dpiY) const
{
    // MulDiv rounds half away from zero.
    return -static_cast<int>(std::lround(static_cast<double>(pointSize) * dpiY / 720.0));
}

QFont FontDesc::MakeFont(int dpiY) const
{
    QFont font(faceName);
    font.setPixelSize(std::max(1, -LogicalHeight(dpiY)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

QFont FontDesc::MakeFont(const QPaintDevice& device) const { return MakeFont(device.logicalDpiY()); }

QColor FontDesc::Colour() const
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

FontDesc FontDesc::Default() { return FontDesc(SystemFace(), 100, false, false, 0x00800000); }
