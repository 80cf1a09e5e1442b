#pragma once

#include <chrono>
#include <vector>

namespace movrik {

class PersonStore;

struct UpcomingBirthday {
    int number;                       // the person's number in the store
    std::chrono::year_month_day date; // the day it is celebrated
    int daysAhead;                    // 0 for today
    int age;                          // the age the person turns
};

// The persons of the store whose birthday falls on today or one of the following days
// (up to days ahead), soonest first and in store order on the same day. A birthday of
// 29 February counts on 28 February in other years. Birthdays that are no date, and
// persons not born yet by that day, are left out.
std::vector<UpcomingBirthday> upcomingBirthdays(const PersonStore& store,
                                                std::chrono::year_month_day today, int days);

// The number of days the birthdays panel and the notice look ahead.
inline constexpr int BirthdayDaysAhead = 30;

} // namespace movrik
