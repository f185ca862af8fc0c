#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace lumi::testing {

// A fresh folder in the current one for a fuzz run, removed when the run ends
// well; scripts/fuzz.sh runs each target in a run folder of its own, so one
// left by a crash goes with the next run. Its files are where a target puts
// each input for a reader that opens files itself.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Removes everything in the folder.
    void empty() const;
    // Writes the bytes as the file at relative, over what was there; stops
    // the run when the write fails, since the input would not reach the reader.
    void writeFile(const std::filesystem::path& relative, const std::uint8_t* data,
                   std::size_t size) const;

  private:
    std::filesystem::path path_;
};

}  // namespace lumi::testing
