#pragma once

#include <filesystem>
#include <string>

// A fresh folder for one test, tool or fuzz run, removed with everything in
// it when this goes, even where the test left parts of it read-only. It is
// made in the system's temporary folder unless a parent is given.
class TempFolder {
  public:
    TempFolder();
    explicit TempFolder(const std::filesystem::path& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Removes everything in the folder and keeps the folder.
    void empty() const;

  private:
    std::filesystem::path path_;
};

// The whole file as text; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Writes the file, and the folders above it that are missing, over what was
// there; throws when the write fails, since a test would otherwise go on
// without its input.
void writeFile(const std::filesystem::path& file, const std::string& contents);
