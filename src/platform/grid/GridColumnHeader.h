#pragma once
// The grid control's column header. Every section shows its one-line title
// in the header font, so one section's size is the height the stock header
// finds by measuring up to two hundred of them; and it measures them again
// after every title set, which a grid does once per column as it opens. The
// one measure is kept while what it depends on stays the same.
#include <QFont>
#include <QHeaderView>
#include <QString>
#include <QVariant>

class QStyle;

class GridColumnHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit GridColumnHeader(QWidget* parent);

    QSize sizeHint() const override;

private:
    // What the measured section's size follows.
    struct Measure {
        QString text;
        QVariant fontRole;
        QFont font;
        const QStyle* style = nullptr;
        bool bSortIndicator = false;
        bool bIcon = false;
        bool operator==(const Measure&) const = default;
    };
    mutable Measure m_measure;
    mutable QSize m_hint;
};
