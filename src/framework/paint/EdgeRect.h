#pragma once
// A rectangle by its edges, right and bottom outside it, for the pixel
// arithmetic that was written for that form; QRect converts both ways.
#include <QPoint>
#include <QRect>

struct EdgeRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    static EdgeRect From(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
    QRect ToQRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

// Left and top inside, right and bottom outside.
constexpr bool PointInRect(QPoint p, const EdgeRect& r)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}
constexpr QPoint RectCenter(const EdgeRect& r)
{
    return QPoint((r.right - r.left) / 2 + r.left, (r.bottom - r.top) / 2 + r.top);
}
// The same size, moved so that the point is its centre.
constexpr EdgeRect CenterRectAt(QPoint p, const EdgeRect& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    return {p.x() - w / 2, p.y() - h / 2, p.x() - w / 2 + w, p.y() - h / 2 + h};
}
constexpr EdgeRect InflatedRect(const EdgeRect& r, int dx, int dy)
{
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
constexpr EdgeRect GrowRect(const EdgeRect& r, int dx, int dy) { return {r.left, r.top, r.right + dx, r.bottom + dy}; }
