#pragma once
// The days of a contact's birthday reminders.
#include "util/Date.h"

#include <vector>

// The birthday's day in this year, or next year's when this year's has passed
// (today counts as not passed). 29 February falls on 28 February in other years.
Date NextAnniversaryDate(const Date& birthday);

// The days a birthday series covers: the next anniversary, then one a year for
// ten years from it.
std::vector<Date> BirthdaySeriesDates(const Date& birthday);
