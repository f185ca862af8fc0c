#pragma once

#include <string>
#include <vector>

#include "platform/plugins/Notices.h"

namespace lumi {

// Keeps every notice posted while it lives, in place of showing them.
class RecordedNotices {
  public:
    RecordedNotices() : installed_([this](const std::string& text) { texts.push_back(text); }) {}

    std::vector<std::string> texts;

  private:
    Notices::Installation installed_;
};

}  // namespace lumi
