#pragma once
// The small pictures of calendar items, drawn rather than loaded: the bell of
// a reminder, the note page, the two clocks of a recurring activity, the red
// flag of an overdue call back, the cake of a birthday and the telephone of a
// call back. Each fills a square of the given side (12 pixels on a screen of
// 96 dpi, scaled with the device).
#include <QPoint>

class QPainter;

enum class CalendarIcon { Bell, Notes, Clocks, Flag, Cake, Telephone };

void DrawCalendarIcon(QPainter& painter, CalendarIcon icon, QPoint topLeft, int side);
// The side of the pictures on a device of the resolution.
int CalendarIconSide(int dpiY);
