#pragma once
// A list of calendar items that paints its rows: a column of small pictures
// (reminder, notes, recurring, overdue, call back or birthday), an optional
// start time and the item's text. The items stay in the array of the list's
// source (GetItems); the list keeps their uids and finds them by uid, so it
// is filled again whenever that array was rebuilt.
//
// With dragging allowed an item is dragged out to another day: the window
// under the cursor is asked whether it takes a calendar item and is given it
// on release (CalendarMessages.h); an item is never reordered in its list.
#include "framework/paint/FontDesc.h"
#include "modules/calendar/views/CalendarItem.h"
#include "modules/calendar/views/CalendarMessages.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <vector>

class AgendaVol;

class ItemListBox : public QAbstractScrollArea {
public:
    ItemListBox();
    ~ItemListBox() override;

    bool Create(QWidget* parent, unsigned id, const FontDesc& font, bool bAllowDrag);
    void SetEntryFont(const FontDesc& font);
    // Fills the rows from the source's items for the key, the first selected.
    void Fill(int key);
    int GetKey() const { return m_key; }

    virtual AgendaVol* GetVolume() const = 0;
    virtual const std::vector<CalendarItem>& GetItems(int key) const = 0;
    virtual bool ShowsTime() const { return true; }

    int Count() const { return static_cast<int>(m_uids.size()); }
    int RowHeight() const { return m_rowHeight; }
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int row);
    std::uint32_t GetSelectedUid() const;
    // The item of a uid in the source's array for the list's key, -1 none.
    int IndexOfUid(std::uint32_t uid) const;
    const CalendarItem* SelectedItem() const;
    CalendarItemKind GetSelectedKind() const;
    // The number of different flags among the items (the picture column's width).
    int FlagColumns() const { return m_flagColumns; }
    int RowAt(QPoint viewportPoint) const;
    QRect RowRect(int row) const;
    // The pictures an item shows, in their order.
    static std::vector<int> FlagsOf(const CalendarItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    // A drag of the selected item left the list at the global point.
    virtual int DropOutside(QPoint global);
    void DrawRow(QPainter& painter, const QRect& rect, const CalendarItem& item, bool bSelected) const;

private:
    void Measure();
    void UpdateScrollBar();

    FontDesc m_fontDesc;
    QFont m_font;
    int m_rowHeight = 16;
    int m_averageCharWidth = 6;
    int m_iconSide = 12;
    int m_key = 0;
    int m_flagColumns = 2;
    std::vector<std::uint32_t> m_uids;
    int m_selected = -1;
    bool m_bAllowDrag = false;
    bool m_bPressed = false;
    bool m_bDragging = false;
    QPoint m_pressPoint;
};
