#include "db/DuplicateQuestion.h"

namespace {

class AddDuplicates final : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume&, Record&) override { return 1; }
};

AddDuplicates g_defaultQuestion;
DuplicateQuestion* g_question = nullptr;

}  // namespace

void SetDuplicateQuestion(DuplicateQuestion* question) { g_question = question; }

DuplicateQuestion& GetDuplicateQuestion() { return g_question ? *g_question : g_defaultQuestion; }
