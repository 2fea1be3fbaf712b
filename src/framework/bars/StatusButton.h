#pragma once
// A button object of a bar with a text face: push (0), sticky (1) or
// latching (2). The check state is up (0) or down (any other value).
#include "framework/bars/StatusObj.h"

class StatusButton : public StatusObj {
public:
    enum Style : int { kPush = 0, kSticky = 1, kLatching = 2 };

    void Init(SuperBar* bar, unsigned commandId, const QString& text, const QString& label, QColor colour,
              int separators, int style);

    void Draw(QPainter& painter) override;
    bool OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point) override;
    QSize CalcSize(const QFontMetrics& metrics) const override;

    // Stores a change between up and down; two down values count as equal.
    void SetCheck(int state, bool bRepaint);
    int GetCheck() const { return m_check; }
    int GetStyle() const { return m_style; }

protected:
    QSize Border() const;
    bool IsDown() const { return m_check != 0; }

    int m_check = 0;
    int m_style = kPush;
};
