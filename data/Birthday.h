#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace movrik {

// A stored birthday is eight digits YYYYMMDD; the card shows it as "dd/mm/yyyy". Both
// conversions cut at fixed positions and check nothing; a text too short gives shorter
// pieces.

// "19850314" gives "14/03/1985".
std::string BDUnPack(std::string_view stored);

// "14/03/1985" gives "19850314".
std::string BDPack(std::string_view shown);

// The date a stored birthday names: eight digits that make a date; nothing otherwise.
std::optional<std::chrono::year_month_day> storedBirthdayDate(std::string_view stored);

} // namespace movrik
