#include "platform/director/PictureWriter.h"

#include <exception>
#include <utility>

#include "platform/base/BackgroundPriority.h"

namespace lumi {

PictureWriter::~PictureWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

PictureWriter::Outcome PictureWriter::write(std::shared_ptr<const FramePicture> picture,
                                            std::string file) {
    Job job([picture = std::move(picture),
             file = std::move(file)]() mutable -> std::optional<std::string> {
        // Let go of before the outcome is ready, the picture is freed on this
        // thread: the task, with what it holds, lives as long as its future,
        // which the main thread lets go of.
        std::shared_ptr<const FramePicture> written = std::move(picture);
        try {
            return written->writePng(file);
        } catch (const std::exception& error) {
            return std::string("cannot write the picture: ") + error.what();
        }
    });
    Outcome outcome = job.get_future();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { work(); });
        }
    }
    queued_.notify_one();
    return outcome;
}

void PictureWriter::work() {
    lowerThisThreadsPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace lumi
