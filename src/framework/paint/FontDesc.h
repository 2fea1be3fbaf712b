#pragma once
// A font chosen by the user: face, bold, italic, size in tenths of a point
// and colour, kept in the private INI file under a key prefix and made into
// a font for the device it is drawn on.
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QPaintDevice;

struct FontDesc {
    static constexpr int kFaceChars = 31;

    FontDesc();   // the system's face, 8 points, dark blue
    FontDesc(const QString& face, int pointSize, bool bBold, bool bItalic, std::uint32_t colour);

    void SetFaceName(const QString& face);
    // Each field from prefix + "FontName", "PointSize", "IsBold", "IsItalic", "Color";
    // a missing key keeps the field as it is.
    void ReadIni(const QString& section, const QString& prefix);
    void WriteIni(const QString& section, const QString& prefix) const;
    // The pixel height for a device: -MulDiv(pointSize, dpi, 720).
    int LogicalHeight(int dpiY) const;
    QFont MakeFont(const QPaintDevice& device) const;
    QFont MakeFont(int dpiY) const;
    QColor Colour() const;   // the COLORREF 0x00BBGGRR as a colour

    static FontDesc Default();   // the system's face, 10 points

    QString faceName;
    bool bold = false;
    bool italic = false;
    int pointSize = 80;           // tenths of a point
    std::uint32_t colour = 0x00800000;   // RGB (0, 0, 128)
};
