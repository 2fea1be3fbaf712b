#pragma once
// A clock face for the time combo's drop-down: twelve hour cells around the
// dial, AM and PM switches and the time as text. A click sets the hour, a
// right click the minutes (5 x the cell), a double click the whole hour;
// AM and PM close the drop-down. 0x36C7 tells the parent the time, 0x3714
// asks it to close.
#include "util/Time.h"

#include <QColor>
#include <QWidget>

#include <array>

enum TimePickerMessage : unsigned { kMsgTimePicked = 0x36C7, kMsgCloseDropDown = 0x3714, kMsgDropShown = 0x3721 };

class TimePicker : public QWidget {
public:
    TimePicker() = default;
    bool Create(QWidget* parent, QPoint point, bool bCorner, unsigned id, const Time& time);
    // The null time means now.
    void SetTime(const Time& time);
    Time GetTime() const { return m_time; }
    unsigned GetId() const { return m_id; }

    static QRect CellRect(int cell);
    static QRect AmRect();
    static QRect PmRect();
    static QSize FaceSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int CellAt(QPoint point) const;
    void Notify(bool bClose);

    Time m_time;
    QColor m_textColour = Qt::black;
    unsigned m_id = 0;
};
