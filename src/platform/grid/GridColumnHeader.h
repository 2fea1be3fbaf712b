#pragma once
// The grid control's column header. Every section shows its one-line title
// in the header font, so one section's size is the height the stock header
// finds by measuring up to two hundred of them; and it measures them again
// after every title set, which a grid does once per column as it opens.
#include <QHeaderView>

class GridColumnHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit GridColumnHeader(QWidget* parent);

    QSize sizeHint() const override;
};
