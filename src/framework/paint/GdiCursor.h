#pragma once
// A cursor of the program (":/cursors/<id>.png") or of the system (by the
// system's cursor ids); copies share one cursor. Set makes it the current
// cursor of the program; an empty one takes the program's cursor away again.
#include <QCursor>
#include <optional>

class GdiCursor {
public:
    GdiCursor() = default;
    // A missing program cursor is an internal error naming its id.
    GdiCursor(unsigned id, bool bSystem);

    void Assign(const GdiCursor& other) { *this = other; }
    void Set() const;
    bool IsEmpty() const { return !m_cursor.has_value(); }
    const QCursor& Cursor() const { return *m_cursor; }

    // The shape of a system cursor id (32512 the arrow ...), the arrow for others.
    static Qt::CursorShape SystemShape(unsigned id);

private:
    std::optional<QCursor> m_cursor;
};
