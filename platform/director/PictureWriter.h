#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/device/Renderer.h"

namespace lumi {

// Compresses and writes captured frames on a thread of its own, one at a
// time in the order asked, so that a share costs the frame loop only the
// read-back. The thread starts with the first picture and lives as long as
// the writer; pictures still queued when it goes are written first.
class PictureWriter {
  public:
    using Outcome = std::future<std::optional<std::string>>;

    PictureWriter() = default;
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    // Queues the picture; the outcome becomes ready once the file is whole
    // (nothing) or the write has failed (why).
    Outcome write(std::shared_ptr<const FramePicture> picture, std::string file);

  private:
    using Job = std::packaged_task<std::optional<std::string>()>;

    void work();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lumi
