#pragma once
// The rows text of the browse bar: a QLabel of one line of text with Qt's
// defaults (no frame, margin, indent, word wrap or picture), whose sizes
// are measured once per style, font and text (BarTextSizes) rather than once
// per window.
#include <QLabel>

struct BarTextSize;

class BarLabel : public QLabel {
public:
    explicit BarLabel(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    BarTextSize Sizes() const;
};
