#pragma once

#include <chrono>

namespace movrik {

// Where the program learns today's date, so that tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day today() const = 0;
};

// Today's date in the local time zone.
class SystemClock : public Clock {
public:
    std::chrono::year_month_day today() const override;
};

// The one system clock, for whoever is not given another.
const Clock& systemClock();

} // namespace movrik
