#pragma once

#include <string>

#include "platform/base/Installed.h"

namespace lumi {

// Words that name what happened in the frame under way, such as a notice
// going up, for a log of frames that a benchmark reads to find the frames it
// measures. Nothing is kept while no recording is installed.
class FrameMarks {
  public:
    static void mark(const std::string& word);

    // Keeps the marks made while it lives, for one frame at a time.
    class Recording {
      public:
        Recording();
        // The frame's marks, a space before each; the next frame starts
        // with none.
        std::string take();

      private:
        std::string marks_;
        Installed<std::string> installed_;
    };
};

}  // namespace lumi
