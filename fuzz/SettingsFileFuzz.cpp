// The settings file lives in the player's data folder, where other programs,
// a full disk or the player may leave anything. Whatever it holds, the store
// must load, answer every key with its value or the default, and save a
// write that the next start reads back.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, emptied before every input and removed at exit.
class Folder {
  public:
    Folder() {
        std::string name = (fs::temp_directory_path() / "lumidrift-fuzz-settings-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        path_ = name;
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

    void empty() const {
        for (const auto& entry : fs::directory_iterator(path_)) {
            fs::remove_all(entry.path());
        }
    }

  private:
    fs::path path_;
};

const Folder& folder() {
    static const Folder made;
    return made;
}

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) {
        std::abort();
    }
}

// The keys the file holds, and a few the game reads whether or not they are there.
std::vector<std::string> keysToRead(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys = {"num_of_undo", "sound_on", "first_open", ""};
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_object()) {
        for (const auto& item : document.items()) {
            keys.push_back(item.key());
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    folder().empty();
    lumi::DataDir dataDir(folder().path());
    writeFile(dataDir.file(lumi::SettingsStore::fileName), data, size);
    {
        lumi::SettingsStore store(dataDir);
        for (const std::string& key : keysToRead(data, size)) {
            store.getBoolForKey(key);
            store.getIntegerForKey(key, -1);
        }
        store.setIntegerForKey("num_of_undo", 7);
    }
    lumi::SettingsStore reloaded(dataDir);
    if (reloaded.getIntegerForKey("num_of_undo") != 7) {
        std::abort();
    }
    return 0;
}
