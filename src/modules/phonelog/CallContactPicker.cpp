/*
 * Supplies the picker that stands in until the application registers one: it reports itself
 * unavailable and picks nothing.
 */
#include "modules/phonelog/CallContactPicker.h"

namespace {

class NoCallContactPicker final : public CallContactPicker {
public:
    bool IsAvailable() const override { return false; }
    std::optional<PickedCallContact> PickContact(QWidget*) override { return std::nullopt; }
};

}  // namespace

template <>
CallContactPicker& Seam<CallContactPicker>::Default()
{
    static NoCallContactPicker picker;
    return picker;
}
