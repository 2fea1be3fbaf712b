/*
 * An icon engine that stands in for a style's standard icon and puts off asking the style for the
 * whole icon until a request goes beyond the small picture it holds. The static factories fill a
 * Pictures record, For chooses between the small and the whole icon, and the drawing and size
 * methods go through it. Clones share the record, so a whole icon fetched through one copy serves
 * the others.
 */
#include "framework/mdi/StandardIconEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

QIcon StandardIconEngine::Icon(const QStyle& style, QStyle::StandardPixmap picture)
{
    auto pictures = std::make_shared<Pictures>();
    pictures->style = &style;
    pictures->picture = picture;
    const QPixmap small = style.standardPixmap(picture);
    if (small.isNull())
        return style.standardIcon(picture);
    pictures->small = QIcon(small);
    // A picture of 16 by 14 covers requests up to 16 by 16.
    const int side = std::max(small.width(), small.height());
    pictures->within = QSize(side, side);
    return QIcon(new StandardIconEngine(std::move(pictures)));
}

// The files stand in for the style's icon only if the first one is pixel for pixel the style's own
// small picture. A style with other artwork, or a file whose size cannot be read, gets its plain
// standard icon.
QIcon StandardIconEngine::FromFiles(const QStyle& style, QStyle::StandardPixmap picture,
                                    std::span<const FiledAs> files)
{
    const QPixmap small = style.standardPixmap(picture);
    // Images in different formats compare as unequal even with the same pixels, so both go to one
    // format first.
    const auto premultiplied = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    if (files.empty() || small.isNull()
        || premultiplied(small.toImage()) != premultiplied(QImage(QString::fromLatin1(files.front().file))))
        return style.standardIcon(picture);
    auto pictures = std::make_shared<Pictures>();
    pictures->style = &style;
    pictures->picture = picture;
    for (const FiledAs& filed : files) {
        const QString file = QString::fromLatin1(filed.file);
        const QSize read = QImageReader(file).size();
        if (!read.isValid())
            return style.standardIcon(picture);
        pictures->small.addFile(file, QSize(filed.side, filed.side));
        pictures->within = pictures->within.expandedTo(read);
    }
    return QIcon(new StandardIconEngine(std::move(pictures)));
}

// Without a small picture every request goes to Whole, so the style is first asked when the icon
// is first used.
QIcon StandardIconEngine::Deferred(const QStyle& style, QStyle::StandardPixmap picture)
{
    auto pictures = std::make_shared<Pictures>();
    pictures->style = &style;
    pictures->picture = picture;
    return QIcon(new StandardIconEngine(std::move(pictures)));
}

// wholeAsked is set even when the style returns a null icon, so the style is asked once at most.
const QIcon& StandardIconEngine::Whole() const
{
    Pictures& p = *m_pictures;
    if (!p.wholeAsked && p.style) {
        p.whole = p.style->standardIcon(p.picture);
        p.wholeAsked = true;
    }
    // A style gone before its icon was asked for leaves the small picture.
    return p.whole.isNull() ? p.small : p.whole;
}

const QIcon& StandardIconEngine::For(const QSize& deviceSize) const
{
    // The style's icon holds the small picture as its smallest size, a
    // square of the picture's larger side: a request within that square
    // gets the small picture there too.
    if (m_pictures->small.isNull())
        return Whole();
    const QSize within = m_pictures->within;
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // With a limit of 16 by 16 a 16 by 16 request gets the small picture, while 24 by 16 needs the
    // whole icon. So does any request once the application's pixel ratio is above 1.
    if (!app || app->devicePixelRatio() > 1 || deviceSize.width() > within.width() || deviceSize.height() > within.height())
        return Whole();
    return m_pictures->small;
}

QPixmap StandardIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return For(size).pixmap(size, 1.0, mode, state);
}

QPixmap StandardIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // The choice is made in device pixels: 16 by 16 at scale 2 counts as 32 by 32.
    return For(size * scale).pixmap(size, scale, mode, state);
}

void StandardIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The icon has placed the rectangle already: the picture fills it, as
    // the style's icon paints its own (placing it again moves an odd size).
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // On a device of ratio 2 a 16 by 16 rectangle asks for 32 by 32 pixels, and drawPixmap fits
    // them back into the rectangle.
    const QSize deviceSize = rect.size() * ratio;
    painter->drawPixmap(rect, For(deviceSize).pixmap(deviceSize, 1.0, mode, state));
}

QSize StandardIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return For(size).actualSize(size, mode, state);
}

QList<QSize> StandardIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    // The small picture would list only its own sizes, so this fetches the whole icon.
    return Whole().availableSizes(mode, state);
}

bool StandardIconEngine::isNull()
{
    // The small picture is tested first, so the style is not asked while there is one.
    return m_pictures->small.isNull() && Whole().isNull();
}

QString StandardIconEngine::key() const
{
    return QStringLiteral("StandardIconEngine");
}

QIconEngine* StandardIconEngine::clone() const
{
    return new StandardIconEngine(m_pictures);
}
