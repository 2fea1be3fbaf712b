#include "framework/paint/FontDesc.h"

#include "util/Profile.h"

#include <QGuiApplication>
#include <QPaintDevice>

#include <cmath>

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
    SetFaceName(GetIniString(section, prefix + QStringLiteral("FontName"), faceName));
    pointSize = GetIniInt(section, prefix + QStringLiteral("PointSize"), pointSize);
    bold = GetIniInt(section, prefix + QStringLiteral("IsBold"), bold) != 0;
    italic = GetIniInt(section, prefix + QStringLiteral("IsItalic"), italic) != 0;
    colour = GetIniULong(section, prefix + QStringLiteral("Color"), colour);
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
