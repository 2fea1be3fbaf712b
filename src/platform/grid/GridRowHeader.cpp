#include "platform/grid/GridRowHeader.h"

GridRowHeader::GridRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    // As the table view sets up its own row header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridRowHeader::sizeHint() const
{
    if (minimumWidth() != maximumWidth())
        return QHeaderView::sizeHint();
    return {maximumWidth(), defaultSectionSize()};
}
