/*
 * Builds cursors from the system's ids or the program's resources and makes one current for the
 * whole application. Set works through Qt's stack of override cursors, and a flag shared by all
 * GdiCursor objects records whether an entry from here is on it.
 */
#include "framework/paint/GdiCursor.h"

#include "util/ErrorReport.h"

#include <QApplication>
#include <QPixmap>

#include <array>

namespace {

constexpr unsigned kFileGdi = 40;

struct SystemCursor {
    unsigned id;
    Qt::CursorShape shape;
};

constexpr std::array kSystemCursors{
    SystemCursor{32512, Qt::ArrowCursor}, SystemCursor{32513, Qt::IBeamCursor},
    SystemCursor{32514, Qt::WaitCursor},  SystemCursor{32515, Qt::CrossCursor},
    SystemCursor{32516, Qt::UpArrowCursor}, SystemCursor{32640, Qt::SizeAllCursor},
    SystemCursor{32642, Qt::SizeFDiagCursor}, SystemCursor{32643, Qt::SizeBDiagCursor},
    SystemCursor{32644, Qt::SizeHorCursor}, SystemCursor{32645, Qt::SizeVerCursor},
    SystemCursor{32646, Qt::SizeAllCursor}, SystemCursor{32648, Qt::ForbiddenCursor},
    SystemCursor{32649, Qt::PointingHandCursor}, SystemCursor{32650, Qt::BusyCursor},
};

// Keeps Set to one entry at most on Qt's stack, whichever object placed it.
bool gCursorSet = false;

} // namespace

Qt::CursorShape GdiCursor::SystemShape(unsigned id)
{
    for (const SystemCursor& entry : kSystemCursors) {
        if (entry.id == id)
            return entry.shape;
    }
    return Qt::ArrowCursor;
}

GdiCursor::GdiCursor(unsigned id, bool bSystem)
{
    if (bSystem) {
        m_cursor = QCursor(SystemShape(id));
        return;
    }
    const QPixmap pixmap(QStringLiteral(":/cursors/%1.png").arg(id));
    if (pixmap.isNull())
        ReportError(MakeErrorCode(kLibFramework, kFileGdi, 120), "Error loading cursor %u", id);
    m_cursor = QCursor(pixmap);
}

void GdiCursor::Set() const
{
    // The old entry is popped before a new one is pushed; otherwise the stack would grow with each
    // call and an empty cursor would only uncover an earlier one.
    if (gCursorSet) {
        QApplication::restoreOverrideCursor();
        gCursorSet = false;
    }
    if (m_cursor) {
        QApplication::setOverrideCursor(*m_cursor);
        gCursorSet = true;
    }
}
