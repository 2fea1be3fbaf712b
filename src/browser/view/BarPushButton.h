#pragma once
// A push button of the browse bar (Layout, Sort): a QPushButton with text
// only, whose size is measured once per style, font and text (BarTextSizes)
// rather than once per window. No icon or menu goes on it.
#include <QPushButton>

class BarPushButton : public QPushButton {
public:
    explicit BarPushButton(QWidget* parent);

    QSize sizeHint() const override;
};
