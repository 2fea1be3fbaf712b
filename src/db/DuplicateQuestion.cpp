/*
 * Supplies the seam's default answer, 1, so a matching record is added without asking.
 */
#include "db/DuplicateQuestion.h"

namespace {

class AddDuplicates final : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume&, Record&) override { return 1; }
};

}  // namespace

template <> DuplicateQuestion& Seam<DuplicateQuestion>::Default()
{
    static AddDuplicates addAll;
    return addAll;
}
