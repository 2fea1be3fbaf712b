/*
 * Paint binds the report's fields, then feeds the source's rows to a Painter, which draws them
 * down the page in device units. The Painter keeps a vertical position and a page number, and the
 * steps that draw rows, headings and totals first ask Room for space, which may end the page and
 * open the next. Start has to come before those steps and Finish after them. Two Totals run side
 * by side, one for the current group and one for the whole report. Both Render overloads end in
 * Paint and differ in how the QPainter is obtained.
 */
#include "platform/reports/ReportRenderer.h"

#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportSource.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr double kMmPerInch = 25.4;

// Text is centred vertically in every case; only the horizontal side follows the column, with left
// as the fallback.
Qt::Alignment AlignmentOf(ReportDefinition::Align align)
{
    switch (align) {
    case ReportDefinition::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ReportDefinition::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ReportDefinition::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Totals of one group or of the whole report.
struct Totals {
    int count = 0;
    std::vector<double> sums;
    std::vector<bool> any;
    // There is one slot per column, summed or not, so an index here means the same column as in
    // the definition.
    explicit Totals(std::size_t columns) : sums(columns, 0.0), any(columns, false) {}
};

class Painter {
public:
    // Fonts are measured against the device rather than the screen, so heights and widths are in
    // the units the drawing uses. m_columnFonts and m_widths get one entry per column, in column
    // order, and are read by the same index later.
    Painter(const ReportDefinition& definition, QPainter& painter, QPagedPaintDevice& device)
        : m_def(definition), m_device(device), m_painter(painter)
    {
        m_dpi = device.logicalDpiX();
        m_bottom = device.height();
        QFont base = m_painter.font();
        base.setPointSizeF(10);
        m_textFont = base;
        m_boldFont = base;
        m_boldFont.setBold(true);
        m_titleFont = m_boldFont;
        m_titleFont.setPointSizeF(14);
        for (const ReportDefinition::Column& c : m_def.columns) {
            QFont font = base;
            if (!c.fontFamily.isEmpty())
                font.setFamily(c.fontFamily);
            font.setPointSizeF(c.fontPoints);
            font.setBold(c.bold);
            m_columnFonts.push_back(font);
            m_widths.push_back(Mm(c.widthMm));
        }
        // The tallest column font sets the height of every row; with no columns it stays 0.
        m_rowHeight = 0;
        for (const QFont& f : m_columnFonts)
            m_rowHeight = std::max(m_rowHeight, QFontMetrics(f, &m_device).height());
        m_lineHeight = QFontMetrics(m_boldFont, &m_device).height();
        // Two lines are held back and the footer is drawn in the lower one, which leaves a blank
        // line between it and the rows. Without a footer the rows may use the full height.
        m_footerHeight = m_def.pageFooter.isEmpty() ? 0 : m_lineHeight * 2;
    }

    int Pages() const { return m_page; }

    void Start()
    {
        m_page = 1;
        m_y = 0;
        if (!m_def.title.isEmpty())
            Line(m_titleFont, m_def.title, QFontMetrics(m_titleFont, &m_device).height() * 3 / 2);
        PageTop();
    }

    // texts may hold at most one entry per column, since each index also picks a font, a width and
    // an alignment. The 1 mm taken off each cell keeps neighbouring columns apart.
    void Row(const std::vector<QString>& texts)
    {
        Room(m_rowHeight);
        int x = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            m_painter.setFont(m_columnFonts[i]);
            m_painter.drawText(QRect(x, m_y, m_widths[i] - Mm(1), m_rowHeight),
                               AlignmentOf(m_def.columns[i].align) | Qt::TextSingleLine, texts[i]);
            x += m_widths[i];
        }
        m_y += m_rowHeight;
    }

    void Heading(const QString& text)
    {
        // Two lines are asked for although one and a half are used: half a line of space above,
        // then the text.
        Room(m_lineHeight * 2);
        m_y += m_lineHeight / 2;
        Line(m_boldFont, text, m_lineHeight);
    }

    // A totals line: the label, then each summed column's sum in its place.
    void TotalsLine(const QString& label, const Totals& totals)
    {
        Room(m_lineHeight * 2);
        m_painter.setFont(m_boldFont);
        int x = 0;
        for (std::size_t i = 0; i < m_def.columns.size(); ++i) {
            if (m_def.columns[i].sum)
                m_painter.drawText(QRect(x, m_y, m_widths[i] - Mm(1), m_lineHeight),
                                   AlignmentOf(m_def.columns[i].align), QString::number(totals.sums[i], 'f', 2));
            x += m_widths[i];
        }
        // The label sits in the first column's cell, or in a 60 mm one when the report has no
        // columns.
        m_painter.drawText(QRect(0, m_y, m_widths.empty() ? Mm(60) : m_widths[0], m_lineHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, label);
        m_y += m_lineHeight * 3 / 2;
    }

    // Room draws the footer of each page it closes; the last page is closed by nobody else, so
    // this must follow the last row or total.
    void Finish() { Footer(); }

private:
    // Fractions are cut off: 30 mm at 300 dpi is 354.3, so 354 units.
    int Mm(int mm) const { return static_cast<int>(mm * m_dpi / kMmPerInch); }

    void Line(const QFont& font, const QString& text, int height)
    {
        m_painter.setFont(font);
        m_painter.drawText(QRect(0, m_y, m_device.width(), height), Qt::AlignLeft | Qt::AlignVCenter, text);
        m_y += height;
    }

    // Runs for the first page below the title and again after each page break, so the captions
    // repeat. It moves m_y on to where the first row goes.
    void PageTop()
    {
        if (!m_def.pageHeader.isEmpty())
            Line(m_textFont, m_def.pageHeader, m_lineHeight * 3 / 2);
        m_painter.setFont(m_boldFont);
        int x = 0;
        for (std::size_t i = 0; i < m_def.columns.size(); ++i) {
            m_painter.drawText(QRect(x, m_y, m_widths[i] - Mm(1), m_lineHeight), AlignmentOf(m_def.columns[i].align),
                               m_def.columns[i].caption);
            x += m_widths[i];
        }
        m_y += m_lineHeight;
        // After the loop x is the sum of the column widths, so the rule spans exactly the columns.
        m_painter.drawLine(0, m_y, x, m_y);
        m_y += m_lineHeight / 4;
    }

    void Footer()
    {
        if (m_def.pageFooter.isEmpty())
            return;
        QString text = m_def.pageFooter;
        text.replace(QLatin1String("%p"), QString::number(m_page));
        m_painter.setFont(m_textFont);
        m_painter.drawText(QRect(0, m_bottom - m_lineHeight, m_device.width(), m_lineHeight),
                           Qt::AlignHCenter | Qt::AlignVCenter, text);
    }

    // A new page when the next height would run into the footer.
    void Room(int height)
    {
        // A height that ends exactly at the limit still fits. With a bottom of 3000 and a footer
        // height of 100 the limit is 2900: 50 units at 2850 stay on the page, at 2860 they go to
        // the next.
        if (m_y + height <= m_bottom - m_footerHeight)
            return;
        // The footer has to be painted before newPage and before the count goes up, or it would
        // land on the next page with the wrong number.
        Footer();
        m_device.newPage();
        ++m_page;
        m_y = 0;
        PageTop();
    }

    const ReportDefinition& m_def;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    int m_dpi = 72;
    int m_bottom = 0;
    // Top of the next free line, in device units from the top of the page.
    int m_y = 0;
    int m_page = 0;
    int m_rowHeight = 0;
    int m_lineHeight = 0;
    int m_footerHeight = 0;
    QFont m_textFont, m_boldFont, m_titleFont;
    std::vector<QFont> m_columnFonts;
    std::vector<int> m_widths;
};

// The row counts even when all its numbers are blank; a blank adds nothing to its column's sum.
void AddTo(Totals& totals, const std::vector<std::optional<double>>& numbers)
{
    ++totals.count;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i]) {
            totals.sums[i] += *numbers[i];
            totals.any[i] = true;
        }
    }
}

QString CountLabel(int count) { return QStringLiteral("%1 record(s)").arg(count); }

} // namespace

ReportRenderer::Result ReportRenderer::Render(const ReportDefinition& definition, ReportSource& source,
                                              QPagedPaintDevice& device)
{
    // The painter starts only once the fields are bound: an unknown field
    // leaves no document behind.
    QPainter painter;
    return Paint(definition, source, device, [&]() -> QPainter* { return painter.begin(&device) ? &painter : nullptr; });
}

ReportRenderer::Result ReportRenderer::Render(const ReportDefinition& definition, ReportSource& source,
                                              QPainter& painter, QPagedPaintDevice& device)
{
    // The caller began this painter and also ends it; an inactive one gives a failed result with
    // no unknown field.
    return Paint(definition, source, device, [&]() -> QPainter* { return painter.isActive() ? &painter : nullptr; });
}

ReportRenderer::Result ReportRenderer::Paint(const ReportDefinition& definition, ReportSource& source,
                                             QPagedPaintDevice& device, const std::function<QPainter*()>& start)
{
    Result result;
    std::vector<int> bound;
    for (const ReportDefinition::Column& c : definition.columns) {
        const int index = source.BindField(c.field);
        if (index < 0) {
            result.unknownField = c.field;
            return result;
        }
        bound.push_back(index);
    }
    int groupIndex = -1;
    if (!definition.groupField.isEmpty()) {
        groupIndex = source.BindField(definition.groupField);
        if (groupIndex < 0) {
            result.unknownField = definition.groupField;
            return result;
        }
    }

    // From here on a failure leaves unknownField empty, which tells a device that would not start
    // from a field that was not found.
    QPainter* active = start();
    if (!active)
        return result;
    Painter painter(definition, *active, device);
    painter.Start();
    const std::size_t n = bound.size();
    const bool anySum = std::any_of(definition.columns.begin(), definition.columns.end(),
                                    [](const ReportDefinition::Column& c) { return c.sum; });
    const bool totalsWanted = definition.counts || anySum;
    Totals report(n), group(n);
    // Unset means no row has been read yet, which differs from a group whose text is empty.
    std::optional<QString> currentGroup;
    std::vector<QString> texts(n);
    std::vector<std::optional<double>> numbers(n);
    // Before the first group there is nothing to print, so the call only resets the sums.
    const auto closeGroup = [&] {
        if (currentGroup && totalsWanted)
            painter.TotalsLine(definition.counts ? CountLabel(group.count) : QString(), group);
        group = Totals(n);
    };
    while (source.NextRow()) {
        if (groupIndex >= 0) {
            const QString value = source.Text(groupIndex);
            // Only neighbouring rows are compared, so the source must deliver rows sorted by the
            // group field. Texts A, A, B, A give three groups, of 2, 1 and 1 records.
            if (!currentGroup || *currentGroup != value) {
                closeGroup();
                currentGroup = value;
                painter.Heading(value);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            texts[i] = source.Text(bound[i]);
            numbers[i] = definition.columns[i].sum ? source.Number(bound[i]) : std::nullopt;
        }
        painter.Row(texts);
        AddTo(report, numbers);
        AddTo(group, numbers);
        ++result.rows;
    }
    // No change of text follows the last group, so its totals are printed here; with no rows
    // nothing is printed.
    if (groupIndex >= 0)
        closeGroup();
    // Printed even for an empty source, where the count reads "0 record(s)".
    if (totalsWanted)
        painter.TotalsLine(definition.counts ? CountLabel(report.count) : QString(), report);
    painter.Finish();
    result.pages = painter.Pages();
    result.ok = true;
    return result;
}

ReportRenderer::Result ReportRenderer::RenderToPdf(const ReportDefinition& definition, ReportSource& source,
                                                   const QString& path)
{
    // Page size, margins and resolution must be set before Render, because the Painter takes its
    // dimensions from the device once, when it is built. A4 with 15 mm margins leaves 180 mm for
    // the columns.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    return Render(definition, source, writer);
}
