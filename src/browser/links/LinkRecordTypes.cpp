/*
 * Supplies the fallback answer, a single static object without state that accepts every record
 * type.
 */
#include "browser/links/LinkRecordTypes.h"

namespace {

class EveryRecordType final : public LinkRecordTypes {
public:
    bool IsRecordTypeEnabled(int) override { return true; }
};

}  // namespace

template <> LinkRecordTypes& Seam<LinkRecordTypes>::Default()
{
    static EveryRecordType every;
    return every;
}
