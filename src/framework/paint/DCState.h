#pragma once
// The scope under which painting code sets its own brush, pen and font on a
// painter and gets the ones it displaced back at the end.
#include <QBrush>
#include <QFont>
#include <QPen>
#include <memory>

class QPainter;
class QWidget;

class DCState {
public:
    explicit DCState(QPainter& painter);
    // Paints on the widget with a painter of its own (inside a paint event).
    explicit DCState(QWidget* widget);
    ~DCState();
    DCState(const DCState&) = delete;
    DCState& operator=(const DCState&) = delete;

    void SelectBrush(const QBrush& brush);
    void SelectPen(const QPen& pen);
    void SelectFont(const QFont& font);
    QPainter& Painter() { return *m_painter; }

private:
    std::unique_ptr<QPainter> m_owned;
    QPainter* m_painter;
};
