/*
 * Draws and measures a picture button through the style. InitStyleOption turns the button's
 * present state into a tool button option, which paintEvent gives to the style to draw and
 * sizeHint to measure. The measured size is kept in BarTextSizes, so later buttons of the same
 * style and font skip the measuring.
 */
#include "browser/view/BarToolButton.h"

#include "browser/view/BarTextSizes.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

// Must differ from the kinds of the other bar widgets, which share the store: push buttons use 1
// to 7, the label 8.
constexpr int kToolButton = 16;

}  // namespace

BarToolButton::BarToolButton(QWidget* parent) : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::ToolButton));
}

void BarToolButton::InitStyleOption(QStyleOptionToolButton& option) const
{
    // This also sets the enabled, focus and mouse-over flags, so the state flags below are added
    // to it, not assigned.
    option.initFrom(this);
    option.iconSize = iconSize();
    option.icon = icon();
    option.text = text();
    option.arrowType = Qt::NoArrow;
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.features = QStyleOptionToolButton::None;
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = isDown() ? QStyle::SC_ToolButton : QStyle::SC_None;
    option.state |= QStyle::State_AutoRaise;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    if (isChecked())
        option.state |= QStyle::State_On;
    if (!isChecked() && !isDown())
        option.state |= QStyle::State_Raised;
    option.pos = pos();
    option.font = font();
}

QSize BarToolButton::sizeHint() const
{
    ensurePolished();
    // The icon size comes from the style (none is set): the style and font
    // decide the size alone.
    return BarTextSizes::Find(*this, kToolButton, QString(), [this] {
        QStyleOptionToolButton option;
        InitStyleOption(option);
        // The kept size serves other buttons too, so the option gets the icon's size in place of
        // this button's current rectangle.
        option.rect.setSize(option.iconSize);
        return BarTextSize{style()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this), {}};
    }).hint;
}

QSize BarToolButton::minimumSizeHint() const { return sizeHint(); }

void BarToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    InitStyleOption(option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// Raised under the mouse.
void BarToolButton::enterEvent(QEnterEvent* event)
{
    // The mouse-over flag is read only while painting, so entering and leaving must each ask for a
    // repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void BarToolButton::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}
