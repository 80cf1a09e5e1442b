#pragma once

#include <QDate>

#include <chrono>

namespace movrik {

// A date of the core as the windows' date controls take it.
inline QDate calendarDate(const std::chrono::year_month_day& date) {
    return QDate(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                 static_cast<int>(unsigned(date.day())));
}

} // namespace movrik
