/*
 * Lays out and paints combo rows from one 32-bit value per item, which the virtual functions turn
 * into a text and a bitmap; derived classes override these, while the row's sizes are measured
 * once and cached.
 */
#pragma once
// A combo box that draws a bitmap and a text per item; the colour combos
// derive from it.
#include "framework/controls/ComboBox.h"

class QPainter;

class OwnerDrawCombo : public ComboBox {
public:
    void Attach(QWidget* dialog, unsigned id, unsigned bitmapId);

    virtual QRect GetTextRect(const QRect& item) const;
    virtual QRect GetImageRect(const QRect& item) const;
    virtual QString GetItemTextOf(std::uint32_t data) const { return QStringLiteral("Unknown"); }
    virtual void DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const;
    virtual void DrawText(QPainter& painter, const QRect& rect, std::uint32_t data) const;
    virtual unsigned GetBitmapId(std::uint32_t data) const { return m_bitmapId; }
    int GetItemHeight() const;

protected:
    // Zeroing the line height marks the cached sizes as stale, so the next Measure takes them from
    // the new bitmap.
    void SetBitmapId(unsigned id) { m_bitmapId = id; m_lineHeight = 0; }

private:
    void Measure() const;
    void DrawItem(QPainter& painter, const QRect& rect, bool selected, bool focus, std::uint32_t data) const;

    unsigned m_bitmapId = 0;
    mutable int m_avgCharWidth = 0;
    mutable int m_lineHeight = 0;
    mutable QSize m_bitmapSize;
};
