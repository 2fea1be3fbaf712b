#pragma once
// A list box that draws a bitmap and a text per item in a font of its own,
// and can show its selection as a focus frame while it does not have the focus.
#include "framework/paint/FontDesc.h"
#include "framework/controls/ListBox.h"

#include <QFontMetrics>
#include <QHash>

#include <memory>
#include <optional>

class QPainter;

class OwnerDrawListBox : public ListBox {
public:
    void Attach(QWidget* dialog, unsigned id, const FontDesc* font, unsigned bitmapId, bool bFrameSelection);
    void SetFontDesc(const FontDesc& font, bool bRepaint = false);

    virtual QRect GetTextRect(const QRect& item) const;
    virtual QRect GetImageRect(const QRect& item) const;
    virtual int GetItemHeight() const;
    // The extent DrawEntire paints the item in: its bitmap and its text.
    int GetItemWidth(std::uint32_t data) const;
    virtual QString GetItemTextOf(std::uint32_t data) const { return QStringLiteral("Unknown"); }
    virtual void DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const;
    virtual void DrawText(QPainter& painter, const QRect& rect, std::uint32_t data) const;
    virtual unsigned GetBitmapId(std::uint32_t data) const { return m_bitmapId; }
    virtual void DrawEntire(QPainter& painter, const QRect& rect, bool selected, bool focus, std::uint32_t data) const;
    virtual void DrawSelect(QPainter& painter, const QRect& rect, bool selected, std::uint32_t data) const;
    virtual void DrawFocus(QPainter& painter, const QRect& rect, std::uint32_t data) const;

    bool HasListFocus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Measure() const;

    unsigned m_bitmapId = 0;
    FontDesc m_font;
    bool m_ownFont = false;
    bool m_frameSelection = false;
    mutable int m_avgCharWidth = 0;
    mutable int m_lineHeight = 0;
    mutable QSize m_bitmapSize;
    mutable std::optional<QFontMetrics> m_metrics;
    // Text widths in the list's font, shared by every list of the process
    // in that font: the view asks each item's size several times, and a list
    // made again (each new window's folder pane) measures no name twice.
    mutable std::shared_ptr<QHash<QString, int>> m_textWidths;
};
