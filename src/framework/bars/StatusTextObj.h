#pragma once
// A text pane of a bar: no frame (0), sunken (1) or raised (2). It stays
// enabled whatever the command update says.
#include "framework/bars/StatusObj.h"

class StatusText : public StatusObj {
public:
    enum Frame : int { kNone = 0, kSunken = 1, kRaised = 2 };

    void Init(SuperBar* bar, unsigned commandId, const QString& text, const QString& label, QColor colour,
              int separators, int frame);

    void Enable(bool) override {}
    void Draw(QPainter& painter) override;
    bool OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point) override;
    QSize CalcSize(const QFontMetrics& metrics) const override;
    int GetFrame() const { return m_frame; }

private:
    int m_frame = kNone;
};
