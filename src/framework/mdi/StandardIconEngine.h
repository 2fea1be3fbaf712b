#pragma once
// A style's standard picture that decodes its image files only when a size
// needs them. The style's icon for a picture such as the dialog buttons' or
// the arrows' reads every size it has (16, 32 and 128 pixels) when it is
// made, though a tool button shows the small one; this icon answers a
// request the small picture answers in the whole icon (at most its area, on
// screens of one device pixel a pixel) with the style's standard pixmap, a
// single file, and asks the style for the whole icon, once, when a larger
// size, another screen or the list of sizes is asked for. Copies share what
// is decoded. A deferred icon (a picture seldom shown, such as the menu
// bar's extension button's) asks the style for the whole icon at its first
// use. An icon that outlives its style keeps what it has.
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>

#include <memory>
#include <span>

class StandardIconEngine final : public QIconEngine {
public:
    // The icon of the style's picture; the style's own icon where the
    // style has no small picture for it.
    static QIcon Icon(const QStyle& style, QStyle::StandardPixmap picture);
    // The icon of a picture whose small files do not fill the sizes the
    // style files them under (a 15-pixel picture the style's icon holds as
    // its 16-pixel size, a 30-pixel one as its 32): the small icon holds
    // those files under those sizes, as the style's icon holds them, and
    // answers the requests within the largest file's picture, which the
    // style's icon answers from the same files. The style's own icon when
    // its standard pixmap is not the first file (another style, or a
    // theme's picture) or a file does not read.
    struct FiledAs {
        const char* file;
        int side;
    };
    static QIcon FromFiles(const QStyle& style, QStyle::StandardPixmap picture, std::span<const FiledAs> files);
    // The style's icon of the picture, asked for when it is first used.
    static QIcon Deferred(const QStyle& style, QStyle::StandardPixmap picture);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Pictures {
        QPointer<const QStyle> style;
        QStyle::StandardPixmap picture;
        QIcon small;   // the standard pixmap alone; none for a deferred icon
        QSize within;  // the device sizes the small icon answers
        QIcon whole;   // the style's icon, once asked for
        bool wholeAsked = false;
    };

    explicit StandardIconEngine(std::shared_ptr<Pictures> pictures) : m_pictures(std::move(pictures)) {}

    // The icon that answers a request of this many device pixels.
    const QIcon& For(const QSize& deviceSize) const;
    const QIcon& Whole() const;

    std::shared_ptr<Pictures> m_pictures;
};
