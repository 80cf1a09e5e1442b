#include "Birthdays.h"

#include "PersonStore.h"

#include <algorithm>
#include <optional>

namespace movrik {

namespace {

using namespace std::chrono;

std::optional<year_month_day> storedDate(const std::string& stored) {
    if (stored.size() != 8 ||
        !std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const year_month_day date{year(std::stoi(stored.substr(0, 4))),
                              month(static_cast<unsigned>(std::stoi(stored.substr(4, 2)))),
                              day(static_cast<unsigned>(std::stoi(stored.substr(6, 2))))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// The birthday in the given year; 29 February falls on 28 February outside leap years.
year_month_day celebratedIn(year when, const year_month_day& birth) {
    const year_month_day date{when, birth.month(), birth.day()};
    return date.ok() ? date : year_month_day{when, February, day(28)};
}

} // namespace

std::vector<UpcomingBirthday> upcomingBirthdays(const PersonStore& store, year_month_day today,
                                                int days) {
    const sys_days from{today};
    std::vector<UpcomingBirthday> upcoming;
    for (int number = 1; number <= store.PersonCount(); ++number) {
        const std::optional<year_month_day> birth = storedDate(store.person(number).Birthday);
        if (!birth)
            continue;
        year_month_day next = celebratedIn(today.year(), *birth);
        if (sys_days{next} < from)
            next = celebratedIn(today.year() + years(1), *birth);
        const int ahead = static_cast<int>((sys_days{next} - from).count());
        const int age = static_cast<int>(next.year()) - static_cast<int>(birth->year());
        if (ahead <= days && age > 0)
            upcoming.push_back({number, next, ahead, age});
    }
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const UpcomingBirthday& a, const UpcomingBirthday& b) {
                         return a.daysAhead < b.daysAhead;
                     });
    return upcoming;
}

} // namespace movrik
