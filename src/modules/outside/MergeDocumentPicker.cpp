/*
 * Gives the picker seam a do-nothing default, built on first use, so callers get a picker that
 * declines rather than none.
 */
#include "modules/outside/MergeDocumentPicker.h"

namespace {

class NoMergeDocumentPicker final : public MergeDocumentPicker {
public:
    bool IsAvailable() const override { return false; }
    std::optional<QString> PickDocument(QWidget*) override { return std::nullopt; }
};

}  // namespace

template <> MergeDocumentPicker& Seam<MergeDocumentPicker>::Default()
{
    static NoMergeDocumentPicker none;
    return none;
}
