/*
 * Draws the tab stops of the caret paragraph and edits them with the mouse. The bar keeps no copy
 * of the stops: a handler reads them from the editor with Stops, changes that list and writes the
 * whole of it back with SetStops. Press, move and release share m_drag, the index of the stop
 * being dragged, or -1 when there is none. The ruler converts between pixels and text positions,
 * so both bars use one scale.
 */
#include "modules/wordproc/TabulatorWin.h"

#include "framework/base/ControlId.h"
#include "modules/wordproc/EditorWin.h"
#include "modules/wordproc/RulerWin.h"
#include "platform/richtext/RichTextProperties.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

// Pixels to either side of a stop that still hit it, which makes a target 9 pixels wide.
constexpr int kGrab = 4;
constexpr double kSnap = 6;   // a sixteenth of an inch

QTextOption::TabType NextKind(QTextOption::TabType type)
{
    switch (type) {
    case QTextOption::LeftTab: return QTextOption::CenterTab;
    case QTextOption::CenterTab: return QTextOption::RightTab;
    case QTextOption::RightTab: return QTextOption::DelimiterTab;
    case QTextOption::DelimiterTab: return QTextOption::LeftTab;
    }
    return QTextOption::LeftTab;
}

} // namespace

TabulatorWin::TabulatorWin(EditorWin& editor, RulerWin& ruler, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_ruler(ruler)
{
    SetControlId(this, EditorWin::kTabulatorId);
}

QList<QTextOption::Tab> TabulatorWin::Stops() const { return m_editor.textCursor().blockFormat().tabPositions(); }

void TabulatorWin::SetStops(QList<QTextOption::Tab> stops)
{
    // Stops are stored in ascending order because PaintTabLeaders takes the first one past the
    // text as the stop a tab reached. The leaders are matched to them by index, so their list is
    // built after the sort.
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    QTextCursor cursor = m_editor.textCursor();
    QTextBlockFormat change;
    change.setTabPositions(stops);
    // Leaders follow their stops by position; a new stop has none.
    const QTextBlockFormat current = cursor.blockFormat();
    const QList<QTextOption::Tab> old = current.tabPositions();
    const QList<int> oldLeaders = current.property(RichText::kTabLeaders).value<QList<int>>();
    QList<int> leaders;
    for (const QTextOption::Tab& stop : stops) {
        int leader = 0;
        for (qsizetype i = 0; i < old.size(); ++i) {
            // Exact comparison works for stops that were read with Stops and handed back unmoved.
            // The list of leaders may be shorter than the stops, or empty when the property is
            // missing; such stops get 0.
            if (old[i].position == stop.position && i < oldLeaders.size())
                leader = oldLeaders[i];
        }
        leaders << leader;
    }
    change.setProperty(RichText::kTabLeaders, QVariant::fromValue(leaders));
    // Merging replaces just the two properties set in change and leaves the rest of the format
    // alone. It reaches every block of the selection, so all of them receive the same stops and
    // leaders.
    cursor.mergeBlockFormat(change);
    update();
}

int TabulatorWin::StopAt(int x) const
{
    const QList<QTextOption::Tab> stops = Stops();
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (std::abs(m_ruler.XOf(stops[i].position) - x) <= kGrab)
            return static_cast<int>(i);
    }
    return -1;
}

void TabulatorWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(QPen(palette().windowText().color(), 2));
    const int bottom = height() - 3;
    for (const QTextOption::Tab& stop : Stops()) {
        const int x = m_ruler.XOf(stop.position);
        painter.drawLine(x, 3, x, bottom);
        switch (stop.type) {
        case QTextOption::LeftTab: painter.drawLine(x, bottom, x + 5, bottom); break;
        case QTextOption::RightTab: painter.drawLine(x - 5, bottom, x, bottom); break;
        case QTextOption::CenterTab: painter.drawLine(x - 4, bottom, x + 4, bottom); break;
        case QTextOption::DelimiterTab:
            painter.drawLine(x - 4, bottom, x + 4, bottom);
            painter.drawPoint(x + 3, bottom - 4);
            break;
        }
    }
}

void TabulatorWin::mousePressEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    m_drag = StopAt(x);
    m_moved = false;
    // A press on a stop only starts a drag. On a free place m_drag stays -1, so the stop added
    // below does not follow the mouse during the same press.
    if (m_drag >= 0 || event->button() != Qt::LeftButton)
        return;
    // Snaps to the nearest multiple of 6: position 100 gives round(16.67) * 6 = 102, while
    // position 2 gives 0 and sets no stop.
    const double at = std::round(m_ruler.PositionOf(x) / kSnap) * kSnap;
    if (at <= 0)
        return;
    QList<QTextOption::Tab> stops = Stops();
    stops << QTextOption::Tab(at, QTextOption::LeftTab);
    SetStops(stops);
}

void TabulatorWin::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag < 0)
        return;
    QList<QTextOption::Tab> stops = Stops();
    if (m_drag >= stops.size())
        return;
    // The lower bound of one snap step keeps a stop dragged past the left edge of the text at
    // position 6, never at 0 or below.
    stops[m_drag].position = std::max(kSnap, std::round(m_ruler.PositionOf(event->position().toPoint().x()) / kSnap) * kSnap);
    m_moved = true;
    const double moved = stops[m_drag].position;
    SetStops(stops);
    // The stop keeps its index after the sort.
    const QList<QTextOption::Tab> sorted = Stops();
    // Looks the stop up again by its new position, since passing a neighbour changes its index:
    // with stops at 96 and 192, dragging the first to 240 makes m_drag 1.
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (sorted[i].position == moved)
            m_drag = static_cast<int>(i);
    }
}

void TabulatorWin::mouseReleaseEvent(QMouseEvent* event)
{
    // The 8 pixels of tolerance apply above and below only; a release beyond the left or right end
    // of the bar removes the stop at once.
    if (m_drag >= 0 && !rect().adjusted(0, -8, 0, 8).contains(event->position().toPoint())) {
        QList<QTextOption::Tab> stops = Stops();
        if (m_drag < stops.size())
            stops.removeAt(m_drag);
        SetStops(stops);
    }
    m_drag = -1;
}

void TabulatorWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = StopAt(event->position().toPoint().x());
    if (index < 0)
        return;
    QList<QTextOption::Tab> stops = Stops();
    stops[index].type = NextKind(stops[index].type);
    // The delimiter goes with the decimal kind and is cleared when the stop turns to another one.
    stops[index].delimiter = stops[index].type == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
    SetStops(stops);
}
