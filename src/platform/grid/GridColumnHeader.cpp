#include "platform/grid/GridColumnHeader.h"

GridColumnHeader::GridColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As the table view sets up its own column header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridColumnHeader::sizeHint() const
{
    // The first shown section with a title stands for all of them.
    int measured = -1;
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        if (isSectionHidden(section))
            continue;
        if (measured < 0)
            measured = section;
        if (!model() || !model()->headerData(section, orientation(), Qt::DisplayRole).toString().isEmpty()) {
            measured = section;
            break;
        }
    }
    if (measured < 0)
        return QHeaderView::sizeHint();
    return sectionSizeFromContents(measured);
}
