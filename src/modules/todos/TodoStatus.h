#pragma once
// The status a to-do shows, from its stored Status, its Due Date and today:
// Completed when stored as 2, else Pending while the due day has not passed
// (no due date, the null date, is never past), else Overdue. Overdue is never
// stored: a to-do turns Overdue when the day changes.
#include "util/Date.h"

#include <cstdint>

// 0 Overdue, 1 Pending, 2 Completed.
std::int16_t ShownTodoStatus(std::int16_t stored, const Date& due, const Date& today);
