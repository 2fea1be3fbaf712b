/*
 * Paints list rows and reports their size through a delegate that calls back into this object.
 * DrawEntire draws the bitmap, then DrawSelect fills and writes the text part, and a focus frame
 * comes last. Sizes and font metrics are taken lazily by Measure and dropped by SetFontDesc, while
 * text widths sit in a cache shared by lists of the same font. Whether the list has the focus
 * decides how a selected row looks, so a change of focus can call for a repaint.
 */
#include "framework/controls/OwnerDrawListBox.h"

#include "framework/paint/GdiBitmap.h"
#include "framework/controls/OwnerDrawDelegate.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <vector>

namespace {

// The widths of texts by font (its key and resolution), the fonts most
// recently used last.
struct FontWidths {
    // Widths are in pixels, so the same font key at another resolution needs an entry of its own.
    QString font;
    qreal dpi = 0;
    std::shared_ptr<QHash<QString, int>> widths;
};

constexpr std::size_t kMaxKeptFonts = 8;

// Finds or makes the width table for a font. The caller shares ownership, so a table pushed out of
// the list here stays valid for the list boxes still holding it.
std::shared_ptr<QHash<QString, int>> WidthsIn(const QFont& font, const QFontMetrics& metrics)
{
    static std::vector<FontWidths> kept;
    const QString key = font.key();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const FontWidths& entry) {
        return entry.dpi == metrics.fontDpi() && entry.font == key;
    });
    if (found != kept.end()) {
        // Moves the entry found to the back and keeps the order of the rest, which leaves the
        // least recently used font at the front, where the next removal takes it.
        std::rotate(found, found + 1, kept.end());
        return kept.back().widths;
    }
    if (kept.size() >= kMaxKeptFonts)
        kept.erase(kept.begin());
    kept.push_back({key, metrics.fontDpi(), std::make_shared<QHash<QString, int>>()});
    return kept.back().widths;
}

} // namespace

void OwnerDrawListBox::Attach(QWidget* dialog, unsigned id, const FontDesc* font, unsigned bitmapId, bool bFrameSelection)
{
    ListBox::Attach(dialog, id);
    m_bitmapId = bitmapId;
    m_frameSelection = bFrameSelection;
    m_ownFont = font != nullptr;
    OwnerDrawDelegate::Painter painter{
        [this](QPainter& p, const QRect& r, bool selected, bool focus, std::uint32_t data) {
            DrawEntire(p, r, selected, focus, data);
        },
        [this] { return GetItemHeight(); },
        [this](std::uint32_t data) { return GetItemWidth(data); }};
    List()->setItemDelegate(new OwnerDrawDelegate(std::move(painter), List()));
    // Comes last because it lays the items out again, and their sizes depend on the bitmap, the
    // font flag and the delegate set above.
    SetFontDesc(font ? *font : FontDesc());
}

void OwnerDrawListBox::SetFontDesc(const FontDesc& font, bool bRepaint)
{
    m_font = font;
    // A line height of 0 makes the next Measure start afresh; it has to be cleared before the
    // layout below asks for item sizes.
    m_avgCharWidth = 0;
    m_lineHeight = 0;
    List()->doItemsLayout();
    if (bRepaint)
        List()->viewport()->repaint();
}

void OwnerDrawListBox::Measure() const
{
    if (m_lineHeight)
        return;
    const QFont font = m_ownFont ? m_font.MakeFont(*List()) : List()->font();
    m_metrics.emplace(font);
    m_textWidths = WidthsIn(font, *m_metrics);
    m_avgCharWidth = m_metrics->averageCharWidth();
    m_lineHeight = m_metrics->height() + m_metrics->leading() + 2;
    const QPixmap bitmap = m_bitmapId ? GdiBitmap::Find(m_bitmapId) : QPixmap();
    m_bitmapSize = bitmap.isNull() ? QSize() : bitmap.size() + QSize(2, 2);
}

int OwnerDrawListBox::GetItemHeight() const
{
    Measure();
    return std::max(m_lineHeight, m_bitmapSize.height());
}

// Adds the text's start, half an average character and the text's advance. With a bitmap 16 wide,
// an average character of 6 and a text of 50, that is 21 + 3 + 50 = 74; without a bitmap it is 53.
int OwnerDrawListBox::GetItemWidth(std::uint32_t data) const
{
    Measure();
    constexpr qsizetype kMaxKeptWidths = 512;
    const QString itemText = GetItemTextOf(data);
    QHash<QString, int>& widths = *m_textWidths;
    auto found = widths.constFind(itemText);
    if (found == widths.cend()) {
        // A full table is emptied whole rather than trimmed, for all lists sharing it; the widths
        // are simply measured again when next asked for.
        if (widths.size() >= kMaxKeptWidths)
            widths.clear();
        found = widths.insert(itemText, m_metrics->horizontalAdvance(itemText));
    }
    // The row may have no width here, because just the left edge of the text part is read, and
    // that follows from the bitmap alone.
    const QRect text = GetTextRect(QRect(0, 0, 0, GetItemHeight()));
    return text.left() + m_avgCharWidth / 2 + *found;
}

QRect OwnerDrawListBox::GetImageRect(const QRect& item) const
{
    Measure();
    if (m_bitmapSize.isEmpty())
        return QRect();
    return QRect(item.left(), item.top(), 2 + m_bitmapSize.width(), item.height());
}

QRect OwnerDrawListBox::GetTextRect(const QRect& item) const
{
    const QRect image = GetImageRect(item);
    QRect text = item;
    if (!image.isEmpty())
        text.setLeft(image.right() + 2);
    return text;
}

void OwnerDrawListBox::DrawBitmap(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    if (rect.isEmpty())
        return;
    const QPixmap bitmap = GdiBitmap::Find(GetBitmapId(data));
    if (bitmap.isNull())
        return;
    // Centres a bitmap lower than the row: 16 in a row of 20 starts 2 down. A taller one starts at
    // the top.
    const int d = bitmap.height() < rect.height() ? (rect.height() - bitmap.height()) / 2 : 0;
    painter.drawPixmap(rect.left() + 2, rect.top() + d, bitmap);
}

void OwnerDrawListBox::DrawText(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    Measure();
    if (m_ownFont)
        painter.setFont(m_font.MakeFont(*List()));
    const int d = m_lineHeight < rect.height() ? (rect.height() - m_lineHeight) / 2 : 0;
    const QRect textRect = rect.adjusted(m_avgCharWidth / 2, d, 0, 0);
    painter.save();
    painter.setClipRect(rect);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetItemTextOf(data));
    painter.restore();
}

bool OwnerDrawListBox::HasListFocus() const { return List() && List()->hasFocus(); }

void OwnerDrawListBox::DrawEntire(QPainter& painter, const QRect& rect, bool selected, bool focus, std::uint32_t data) const
{
    DrawBitmap(painter, GetImageRect(rect), data);
    DrawSelect(painter, rect, selected, data);
    if (focus && HasListFocus())
        DrawFocus(painter, rect, data);
}

// A selected row is highlighted while the list has the focus, or at any time if frame selection is
// off. Otherwise it keeps the plain background and gets a frame instead.
void OwnerDrawListBox::DrawSelect(QPainter& painter, const QRect& rect, bool selected, std::uint32_t data) const
{
    const QPalette& palette = List()->palette();
    const bool highlight = selected && (HasListFocus() || !m_frameSelection);
    const QRect text = GetTextRect(rect);
    painter.fillRect(text, highlight ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    painter.setPen(highlight ? palette.color(QPalette::HighlightedText)
                             : m_ownFont ? m_font.Colour() : palette.color(QPalette::Text));
    DrawText(painter, text, data);
    // Needs the list to be without focus, whereas DrawEntire frames a row when the list has it, so
    // a row is not framed twice.
    if (selected && m_frameSelection && !HasListFocus())
        DrawFocus(painter, rect, data);
}

void OwnerDrawListBox::DrawFocus(QPainter& painter, const QRect& rect, std::uint32_t data) const
{
    QRect frame = GetTextRect(rect);
    // A row too narrow to leave a text part gets its frame around the bitmap.
    if (frame.isEmpty())
        frame = GetImageRect(rect);
    QStyleOptionFocusRect option;
    option.initFrom(List());
    option.rect = frame;
    List()->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, List());
}

bool OwnerDrawListBox::eventFilter(QObject* watched, QEvent* event)
{
    // With frame selection on, selected rows switch between highlight and frame as the focus comes
    // and goes, so the view is repainted; the event still goes on to the base class.
    if (watched == List() && m_frameSelection && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        List()->viewport()->update();
    return ListBox::eventFilter(watched, event);
}
