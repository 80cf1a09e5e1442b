/*
 * Lists upcoming birthdays by reading each person's stored birthday, finding its next celebration
 * on or after today, and keeping those within the window.
 */
#include "Birthdays.h"

#include "Birthday.h"
#include "PersonStore.h"

#include <algorithm>
#include <optional>

namespace movrik {

namespace {

using namespace std::chrono;

// The birthday in the given year; 29 February falls on 28 February outside leap years.
year_month_day celebratedIn(year when, const year_month_day& birth) {
    const year_month_day date{when, birth.month(), birth.day()};
    // Only 29 February can fail ok() here, since the birth date itself already passed ok().
    return date.ok() ? date : year_month_day{when, February, day(28)};
}

} // namespace

std::vector<UpcomingBirthday> upcomingBirthdays(const PersonStore& store, year_month_day today,
                                                int days) {
    const sys_days from{today};
    std::vector<UpcomingBirthday> upcoming;
    // Persons are numbered from 1 to PersonCount.
    for (int number = 1; number <= store.PersonCount(); ++number) {
        const std::optional<year_month_day> birth =
            storedBirthdayDate(store.person(number).Birthday);
        if (!birth)
            continue;
        year_month_day next = celebratedIn(today.year(), *birth);
        // A birthday already past this year moves to next year: on 30 December 2024 a birthday of
        // 2 January 1990 gives 2 January 2025, 3 days ahead, age 35.
        if (sys_days{next} < from)
            next = celebratedIn(today.year() + years(1), *birth);
        const int ahead = static_cast<int>((sys_days{next} - from).count());
        const int age = static_cast<int>(next.year()) - static_cast<int>(birth->year());
        // An age of 0 or less leaves out a person born on or after the day found.
        if (ahead <= days && age > 0)
            upcoming.push_back({number, next, ahead, age});
    }
    // The sort is stable, so persons on the same day stay in store order.
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const UpcomingBirthday& a, const UpcomingBirthday& b) {
                         return a.daysAhead < b.daysAhead;
                     });
    return upcoming;
}

} // namespace movrik
