/*
 * Splits a clock moment into calendar fields, in UTC or in local time, and turns them into text
 * through one shared strftime helper.
 */
#include "platform/services/TimeText.h"

#include <ctime>

namespace lumi {
namespace {

std::string formatTime(const std::tm& fields, const char* format) {
    // The longer result takes 20 characters and a terminator, so it fits; strftime returns 0 for
    // text that doesn't, which would give an empty string.
    char text[32];
    std::size_t length = std::strftime(text, sizeof text, format, &fields);
    return std::string(text, length);
}

}  // namespace

std::string isoTimeUtc(std::chrono::system_clock::time_point moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return formatTime(fields, "%Y-%m-%dT%H:%M:%SZ");
}

std::string fileStamp(std::chrono::system_clock::time_point moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return formatTime(fields, "%Y%m%d-%H%M%S");
}

}  // namespace lumi
