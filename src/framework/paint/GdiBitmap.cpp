/*
 * Loads bitmaps from the Qt resources by id; Find returns a null pixmap quietly, while the
 * constructor also reports the error.
 */
#include "framework/paint/GdiBitmap.h"

#include "util/ErrorReport.h"

namespace {
constexpr unsigned kFileGdi = 40;
}

QPixmap GdiBitmap::Find(unsigned id) { return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(id)); }

GdiBitmap::GdiBitmap(unsigned id) : m_id(id), m_pixmap(Find(id))
{
    if (m_pixmap.isNull())
        ReportError(MakeErrorCode(kLibFramework, kFileGdi, 60), "Error loading bitmap %u", id);
}
