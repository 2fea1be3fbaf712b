#pragma once
// The grid control's row header. Once its width is fixed (set in characters
// by the grid's owner) its size hint is that width: the view asks for the hint
// on every layout, and the stock header measures up to a hundred row labels
// to answer.
#include <QHeaderView>

class GridRowHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit GridRowHeader(QWidget* parent);

    QSize sizeHint() const override;
};
