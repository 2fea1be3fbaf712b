#include "platform/grid/GridColumnHeader.h"

GridColumnHeader::GridColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As the table view sets up its own column header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridColumnHeader::sizeHint() const
{
    if (!model())
        return QHeaderView::sizeHint();
    // The first shown section with a title stands for all of them.
    int measured = -1;
    QString text;
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        if (isSectionHidden(section))
            continue;
        text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
        if (measured < 0 || !text.isEmpty())
            measured = section;
        if (!text.isEmpty())
            break;
    }
    if (measured < 0)
        return QHeaderView::sizeHint();
    Measure measure{text,
                    model()->headerData(measured, orientation(), Qt::FontRole),
                    font(),
                    style(),
                    isSortIndicatorShown(),
                    model()->headerData(measured, orientation(), Qt::DecorationRole).isValid()};
    if (!m_hint.isValid() || !(measure == m_measure)) {
        m_hint = sectionSizeFromContents(measured);
        m_measure = std::move(measure);
    }
    return m_hint;
}
