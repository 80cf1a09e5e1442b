#pragma once

#include "platform/Clock.h"

namespace movrik::test {

// A clock that always shows the same day, which a test may change.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::chrono::year_month_day day) : day_(day) {}
    std::chrono::year_month_day today() const override { return day_; }
    void set(std::chrono::year_month_day day) { day_ = day; }

private:
    std::chrono::year_month_day day_;
};

} // namespace movrik::test
