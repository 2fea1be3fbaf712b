/*
 * Answers both size hints from one kept pair, measured by QLabel's own hints when missing.
 */
#include "browser/view/BarLabel.h"

#include "browser/view/BarTextSizes.h"

namespace {

constexpr int kLabel = 8;

}  // namespace

BarLabel::BarLabel(QWidget* parent) : QLabel(parent) {}

QSize BarLabel::sizeHint() const { return Sizes().hint; }

QSize BarLabel::minimumSizeHint() const { return Sizes().minimum; }

BarTextSize BarLabel::Sizes() const
{
    // Polishing may change the font, which is part of the lookup key, so it comes first.
    ensurePolished();
    return BarTextSizes::Find(*this, kLabel, text(), [this] {
        BarTextSize size;
        size.minimum = QLabel::minimumSizeHint();
        size.hint = QLabel::sizeHint();
        return size;
    });
}
