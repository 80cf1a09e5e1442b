/*
 * Converts birthdays between the stored YYYYMMDD form and the shown dd/mm/yyyy form by cutting the
 * text at fixed positions, and turns a stored form into a checked calendar date.
 */
#include "Birthday.h"

namespace movrik {

namespace {

// The characters from 1-based position `from`, at most count of them.
std::string_view piece(std::string_view text, std::size_t from, std::size_t count) {
    // A start past the end gives an empty piece; substr clips a count that runs past the end.
    if (from > text.size())
        return {};
    return text.substr(from - 1, count);
}

} // namespace

std::string BDUnPack(std::string_view stored) {
    std::string shown(piece(stored, 7, 2));
    shown += '/';
    shown += piece(stored, 5, 2);
    shown += '/';
    shown += piece(stored, 1, 4);
    return shown;
}

std::optional<std::chrono::year_month_day> storedBirthdayDate(std::string_view stored) {
    if (stored.size() != 8)
        return std::nullopt;
    unsigned number[3] = {0, 0, 0};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] < '0' || stored[i] > '9')
            return std::nullopt;
        // Digits 1-4 build the year, 5-6 the month and 7-8 the day.
        unsigned& part = number[i < 4 ? 0 : i < 6 ? 1 : 2];
        part = part * 10 + static_cast<unsigned>(stored[i] - '0');
    }
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(number[0])),
                                           std::chrono::month(number[1]),
                                           std::chrono::day(number[2])};
    // ok() rejects a month or day out of range, such as "19850230".
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::string BDPack(std::string_view shown) {
    std::string stored(piece(shown, 7, 4));
    stored += piece(shown, 4, 2);
    stored += piece(shown, 1, 2);
    return stored;
}

} // namespace movrik
