#pragma once
// A bitmap of the program by resource id (":/bitmaps/<id>.png"); copies share
// one image, as Qt's pixmaps do. A missing bitmap is an internal error
// naming its id.
#include <QPixmap>
#include <QSize>

class GdiBitmap {
public:
    explicit GdiBitmap(unsigned id);
    const QPixmap& Pixmap() const { return m_pixmap; }
    QSize GetSize() const { return m_pixmap.size(); }
    unsigned Id() const { return m_id; }

    // The bitmap of the id, or a null pixmap when the program has none.
    static QPixmap Find(unsigned id);

private:
    unsigned m_id;
    QPixmap m_pixmap;
};
