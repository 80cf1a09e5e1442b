/*
 * Checks upcomingBirthdays on a fresh PersonStore for each case. Persons P1, P2 and so on get the
 * listed stored birthdays in order. The tuples of number, days ahead and age must match the
 * expected list exactly, soonest first.
 */
#include "data/Birthdays.h"
#include "data/PersonStore.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

using namespace std::chrono;

struct Case {
    const char* title;
    year_month_day today;
    std::vector<std::string> birthdays; // stored form, one person each
    // (person number, days ahead, age), soonest first.
    std::vector<std::tuple<int, int, int>> expected;
};

TEST(BirthdaysTest, ListsTheNext30DaysTodayFirst) {
    // On 15 June 2024: 19800614 was yesterday and is left out, 19900615 is today (0 days, age 34),
    // 20000625 is 10 days ahead (turning 24), and 19700725 lies 40 days ahead, outside the 30-day
    // window. A 29 February birthday counts on 28 February of a common year, but falls one day
    // later in a leap year.
    const std::vector<Case> cases = {
        {"yesterday, today, in 10 and in 40 days",
         2024y / June / 15,
         {"19800614", "19900615", "20000625", "19700725"},
         {{2, 0, 34}, {3, 10, 24}}},
        {"the window ends 30 days ahead",
         2024y / June / 15,
         {"19800715", "19800716"},
         {{1, 30, 44}}},
        {"across the new year",
         2023y / December / 20,
         {"19990105", "19991221"},
         {{2, 1, 24}, {1, 16, 25}}},
        {"29 February on 28 February of a common year",
         2023y / February / 28,
         {"20000229"},
         {{1, 0, 23}}},
        {"29 February in a leap year", 2024y / February / 28, {"20000229"}, {{1, 1, 24}}},
        {"same day keeps the store order",
         2024y / June / 15,
         {"19900620", "19500620"},
         {{1, 5, 34}, {2, 5, 74}}},
        {"no date, no valid date, or not born yet",
         2024y / June / 15,
         {"", "1990061", "19901320", "abcdefgh", "20300616", "20240615"},
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.title);
        PersonStore store;
        // Person numbers start at 1, matching the numbers in the expected tuples.
        for (const std::string& birthday : each.birthdays)
            store.person(store.appendPerson("P" + std::to_string(store.PersonCount() + 1)))
                .Birthday = birthday;
        std::vector<std::tuple<int, int, int>> found;
        for (const UpcomingBirthday& upcoming : upcomingBirthdays(store, each.today, 30))
            found.emplace_back(upcoming.number, upcoming.daysAhead, upcoming.age);
        EXPECT_EQ(found, each.expected);
    }
}

} // namespace
} // namespace movrik
