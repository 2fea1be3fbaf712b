#pragma once
// The application's style with its vertical scroll bars painted in bands of
// lines and the sections of horizontal headers in bands of columns
// (PaintInBands.h). A scroll bar as tall as a window, or a wide header,
// otherwise makes the raster engine wake its thread pool for its gradients
// and translucent lines, on every paint of every view that shows one. Each
// band is the wrapped style's own drawing of the whole control, kept to the
// band by the device, so the pixels are that style's. Everything else,
// horizontal scroll bars included (their slider's outline would be cut at a
// corner, see PaintInBands), goes to the wrapped style unchanged.
#include <QProxyStyle>

class BandedPaintStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes the style over (as QProxyStyle does).
    explicit BandedPaintStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
