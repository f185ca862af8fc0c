#pragma once

namespace lumidrift {

// A local calendar day in the C library's broken-down encoding, the one the
// settings keep: years since 1900, month from 0 (January), day from 1.
struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const LocalDate&) const = default;
};

// Strictly later, compared year, then month, then day.
bool isLaterDay(const LocalDate& today, const LocalDate& before);

// Where the title screen learns what day it is: the device's local clock, or
// a day fixed from the command line for tests and for players whose clock is
// wrong.
class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual LocalDate today() const = 0;

    // The device's clock in its local time zone.
    static const LocalClock& system();
};

class FixedClock final : public LocalClock {
  public:
    explicit FixedClock(LocalDate date) : date_(date) {}
    LocalDate today() const override { return date_; }

  private:
    LocalDate date_;
};

}  // namespace lumidrift
