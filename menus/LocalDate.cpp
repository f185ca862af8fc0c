/*
 * Reads the device's local calendar day and orders two days by comparing their fields.
 */
#include "menus/LocalDate.h"

#include <ctime>
#include <tuple>

namespace lumidrift {

namespace {

class SystemClock final : public LocalClock {
  public:
    LocalDate today() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year, local.tm_mon, local.tm_mday};
    }
};

}  // namespace

// The first differing field decides: year 124, month 0 is later than year 123, month 11.
bool isLaterDay(const LocalDate& today, const LocalDate& before) {
    return std::tie(today.year, today.month, today.day) >
           std::tie(before.year, before.month, before.day);
}

const LocalClock& LocalClock::system() {
    static const SystemClock clock;
    return clock;
}

}  // namespace lumidrift
