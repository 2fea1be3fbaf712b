#pragma once
// The faces of the bitmap buttons and the other small pictures of the bars,
// drawn at run time: a freedesktop theme icon where one fits, else a drawn
// glyph. A bitmap id is a base id plus 1000 (up), 3000 (down) or 5000
// (disabled).
#include <QPixmap>

// Size of every button face (a face is drawn at its first use; its place
// is known before).
QSize BarBitmapSize();
// The face of a bitmap id; a null pixmap for an id that is no button face.
QPixmap LoadBarBitmap(unsigned bitmapId);
