#pragma once

#include <string>
#include <vector>

#include "platform/plugins/Notices.h"

namespace lumi {

// Keeps every notice posted while it lives, in place of showing them.
class RecordedNotices {
  public:
    RecordedNotices() {
        Notices::install([this](const std::string& text) { texts.push_back(text); });
    }
    ~RecordedNotices() { Notices::install(nullptr); }
    RecordedNotices(const RecordedNotices&) = delete;
    RecordedNotices& operator=(const RecordedNotices&) = delete;

    std::vector<std::string> texts;
};

}  // namespace lumi
