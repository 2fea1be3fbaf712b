#pragma once
// A picture button of the browse bar (the tag buttons): drawn and measured as
// the style draws a tool button with an icon only that rises under the
// mouse, without a tool button's menu, popup timer, arrow and default action,
// which every window's bar would otherwise set up and tear down for nothing.
// Its size is measured once per style and font (BarTextSizes).
#include <QAbstractButton>

class QStyleOptionToolButton;

class BarToolButton : public QAbstractButton {
public:
    explicit BarToolButton(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InitStyleOption(QStyleOptionToolButton& option) const;
};
