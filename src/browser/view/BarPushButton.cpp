#include "browser/view/BarPushButton.h"

#include "browser/view/BarTextSizes.h"

namespace {

// The default frame widens a button: its kinds are kept apart.
enum : int { kPlainButton = 1, kAutoDefaultButton = 2, kDefaultButton = 4 };

}  // namespace

BarPushButton::BarPushButton(QWidget* parent) : QPushButton(parent) {}

QSize BarPushButton::sizeHint() const
{
    ensurePolished();
    const int kind = kPlainButton | (autoDefault() ? kAutoDefaultButton : 0) | (isDefault() ? kDefaultButton : 0);
    // QPushButton's minimum size is its size hint, asked through this.
    return BarTextSizes::Find(*this, kind, text(), [this] { return BarTextSize{QPushButton::sizeHint(), {}}; }).hint;
}
