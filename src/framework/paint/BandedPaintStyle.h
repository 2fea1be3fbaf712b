#pragma once
// The application's style with its vertical scroll bars painted in bands of
// lines and the sections of horizontal headers in bands of columns
// (PaintInBands.h). A scroll bar as tall as a window, or a wide header,
// otherwise makes the raster engine wake its thread pool for its gradients
// and translucent lines, on every paint of every view that shows one. Each
// band is the wrapped style's own drawing of the whole control, kept to the
// band by the device, so the pixels are that style's. Horizontal scroll bars
// are not cut (their slider's outline would be cut at a corner, see
// PaintInBands); everything else goes to the wrapped style unchanged.
//
// A scroll bar or a horizontal header's section painted on a raster image
// is kept as a picture: the wrapped style paints it once on an image of its
// own (a vertical bar in bands, a section in columns, a horizontal bar as it
// is: its pool is woken for the picture only), and the target gets that
// image (the engine copies an image under a plain clip line by line without
// its pool; under any other clip it goes in bands). A wide horizontal bar's
// drawing wakes the pool on every paint otherwise, as a tall one's does, and
// a section painted in columns makes a painter a column. Views that show
// the same bars or sections (the panes of a week, one grid after another)
// paint them once between them. A picture is looked up by everything the
// drawing reads: the rectangle, the device's pixel ratio, the state, the
// palette and the painter's hints; of a bar its range, value, page, active
// part and the colour of the scroll area around it; of a section its
// position, sort indicator, text and icon. A few pictures are kept, the
// most recently drawn. Only a picture's opaque pixels are kept: a
// translucent one would blend twice (on the picture, then on the target), so
// where such pixels can be seen the style paints them on the target itself.
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QRegion>
#include <QString>

#include <functional>
#include <vector>

class QStyleOptionHeader;
class QStyleOptionSlider;

class BandedPaintStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The most scroll bar pictures kept.
    static constexpr int kMaxScrollBarPictures = 8;
    // The most header section pictures kept: the sections of a few headers.
    static constexpr int kMaxSectionPictures = 32;

    // Takes the style over (as QProxyStyle does).
    explicit BandedPaintStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The pictures kept now.
    int ScrollBarPictureCount() const { return static_cast<int>(m_pictures.size()); }
    int SectionPictureCount() const { return static_cast<int>(m_sectionPictures.size()); }

private:
    struct Picture {
        QImage image;          // on the device's pixels; no translucent ones
        QRegion translucent;   // the pixels left out, on the image
    };
    // What a scroll bar's drawing depends on (its orientation is in its state).
    struct ScrollBarKey {
        QRect rect;   // where the style places the parts depends on it
        qreal ratio = 1;
        int state = 0;
        int subControls = 0;
        int activeSubControls = 0;
        int minimum = 0;
        int maximum = 0;
        int sliderPosition = 0;
        int sliderValue = 0;
        int singleStep = 0;
        int pageStep = 0;
        bool upsideDown = false;
        int direction = 0;
        int hints = 0;
        QRgb areaBase = 0;
        QPalette palette;

        bool operator==(const ScrollBarKey& other) const;
    };
    struct ScrollBarPicture {
        ScrollBarKey key;
        Picture picture;
    };
    // What a horizontal header section's drawing depends on.
    struct SectionKey {
        QRect rect;
        qreal ratio = 1;
        int state = 0;
        int position = 0;
        int selectedPosition = 0;
        int sortIndicator = 0;
        int textAlignment = 0;
        QString text;
        qint64 icon = 0;
        bool dragTarget = false;
        int direction = 0;
        int hints = 0;
        QPalette palette;

        bool operator==(const SectionKey& other) const;
    };
    struct SectionPicture {
        SectionKey key;
        Picture picture;
    };

    // Draws the bar from its picture; false when the painter cannot take one
    // (see CanTakePicture).
    bool DrawScrollBarPicture(const QStyleOptionSlider& option, QPainter& painter, const QWidget* widget) const;
    // The same for a section of a horizontal header.
    bool DrawSectionPicture(const QStyleOptionHeader& option, QPainter& painter, const QWidget* widget) const;
    // What the style may paint of the bar: its parts, placed by their own
    // rectangles (which need not lie in the bar's), and their outlines.
    QRect PictureArea(const QStyleOptionSlider& option, const QWidget* widget) const;

    // Whether the painter can take a picture of the area (the painter's
    // coordinates): a raster device, no rotation, whole device pixels, no
    // opacity, a plain composition.
    static bool CanTakePicture(const QPainter& painter, const QRect& area);
    // The drawing of the area as a picture on the device's pixels, painted in
    // bands of lines (across) or of columns.
    static Picture MakePicture(const QPainter& painter, const QRect& area, bool across,
                               const std::function<void(QPainter&)>& draw);
    // Draws the picture of the area; the pixels the picture leaves out, where
    // they can be seen, are drawn by draw itself, under them.
    static void DrawPicture(QPainter& painter, const QRect& area, const Picture& picture, bool across,
                            const std::function<void(QPainter&)>& draw);

    // Whether the painter clips to no more than one rectangle.
    static bool HasPlainClip(const QPainter& painter);
    // The part of a region of the device's pixels that the painter can reach.
    static QRegion Visible(const QPainter& painter, const QRegion& onDevice);

    mutable std::vector<ScrollBarPicture> m_pictures;          // the most recently drawn first
    mutable std::vector<SectionPicture> m_sectionPictures;     // the same
};
