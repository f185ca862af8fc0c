#pragma once

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace lumidrift {

// Device-class checks for layout, and small text helpers.
class Util {
  public:
    Util() = delete;

    // The frame size in pixels, as the platform reports it, that the device
    // checks look at. The app gives it once the view exists; until then
    // neither check holds.
    static void setFrameSize(float width, float height);
    // Tablets of the iPad class: frame width 768 or 1536 pixels, any height.
    static bool isiPad();
    // The 640 x 960 screen of the iPhone 4s class.
    static bool isiPhone4s();

    // Short-scale amounts: "999", "1.0 K", "10 K", "8.9 M", "9 M", "1 B" ...
    static std::string formatMoney(std::int64_t value);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    static std::vector<std::string> split(const std::string& text, char separator);
    static bool startWith(std::string text, std::string prefix);
    static std::string formatNumber(float value);
    static std::string formatUFOTime(float value);
    static std::string formatTime(std::int64_t seconds);
    static std::int64_t getCurrentTime();

    template <typename... Args>
    static std::string string_format(const std::string& format, Args... args);
};

template <typename T>
std::string to_string_with_precision(T value, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

template <typename... Args>
std::string Util::string_format(const std::string& format, Args... args) {
    std::vector<char> buffer((format.size() + 25) * 2);
    while (true) {
        int written = std::snprintf(buffer.data(), buffer.size(), format.c_str(), args...);
        if (written < 0) {
            buffer.resize(buffer.size() * 2);
        } else if (static_cast<std::size_t>(written) >= buffer.size()) {
            buffer.resize(static_cast<std::size_t>(written) + 1);
        } else {
            return std::string(buffer.data(), static_cast<std::size_t>(written));
        }
    }
}

}  // namespace lumidrift
