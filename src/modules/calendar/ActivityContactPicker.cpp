/*
 * Supplies the picker that the seam falls back on: it reports itself unavailable and picks
 * nothing, so callers get an object either way.
 */
#include "modules/calendar/ActivityContactPicker.h"

namespace {

class NoActivityContactPicker final : public ActivityContactPicker {
public:
    bool IsAvailable() const override { return false; }
    std::optional<LinkInfo> PickContact(QWidget*) override { return std::nullopt; }
};

}  // namespace

template <>
ActivityContactPicker& Seam<ActivityContactPicker>::Default()
{
    static NoActivityContactPicker picker;
    return picker;
}
