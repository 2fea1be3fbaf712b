#pragma once
// The in-place editor of the day grid: a child of the grid laid over an
// activity's rows, holding the edit control between two 4-pixel bands.
// Dragging the top band moves the activity's start by whole rows, dragging
// the bottom band its end; each band keeps at least one row. The grid
// places, fills, shows and commits it (DayGrid); the editor tells the grid
// when the edit is accepted or cancelled.
#include "modules/calendar/views/ItemEdit.h"

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>

class DayGrid;
struct FontDesc;

class ItemEditPane : public QWidget {
public:
    static constexpr unsigned kId = 1184;

    ItemEditPane();
    ~ItemEditPane() override;

    bool Create(DayGrid& grid);
    void SetFont(const FontDesc& font);
    // Shows the editor with the focus in its edit, one line or several by its height.
    void Show();
    // One line while the edit is no higher than a row, else several.
    void UpdateStyle();
    bool IsMultiLine() const { return m_bMultiLine; }

    ItemEdit& Edit() { return *m_edit; }
    QWidget* EditWidget() const { return m_editWidget; }
    QString GetText() const;
    void SetText(const QString& text);
    std::uint32_t GetUid() const { return m_uid; }
    void SetUid(std::uint32_t uid) { m_uid = uid; }
    DayGrid& Grid() { return *m_grid; }

    // The editor's rectangle less its bands, in the grid's viewport.
    QRect EditArea() const;
    // Resizing: 1 the top band, -1 the bottom one, 0 none.
    int ResizeMode() const { return m_resizeMode; }
    void EndResize();

    // From the edit: Esc, Enter, the focus gone.
    void OnCancel();
    void OnAccept();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeEdit(bool bMultiLine);
    QRect TopBand() const { return QRect(0, 0, width(), kBand); }
    QRect BottomBand() const { return QRect(0, height() - kBand, width(), kBand); }
    int GridY(QMouseEvent* event) const;

    static constexpr int kBand = 4;

    DayGrid* m_grid = nullptr;
    std::unique_ptr<ItemEdit> m_edit;
    QWidget* m_editWidget = nullptr;
    QFont m_font;
    bool m_bMultiLine = false;
    std::uint32_t m_uid = 0;
    QRect m_resizeRect;   // the editor's rectangle while a band is dragged
    int m_resizeMode = 0;
    QWidget* m_feedback = nullptr;
};
