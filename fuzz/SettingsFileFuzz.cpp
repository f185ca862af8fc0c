// The settings file lives in the player's data folder, where other programs,
// a full disk or the player may leave anything. Whatever it holds, the store
// must load, answer every key with its value or the default, and save a
// write that the next start reads back, in a file not much longer than the
// one it read: a save that grows the file with each start would soon pass
// the size the next start refuses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/DataDir.h"
#include "platform/services/SettingsStore.h"
#include "testing/TempFolder.h"

namespace {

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
    // In the run folder, where scripts/fuzz.sh clears what a crash left.
    static const TempFolder folder(std::filesystem::current_path());
    // A damaged file is moved aside, so each input starts from an empty folder.
    folder.empty();
    writeFile(folder.path() / lumi::SettingsStore::fileName,
              std::string(reinterpret_cast<const char*>(data), size));
    lumi::DataDir dataDir(folder.path());
    {
        lumi::SettingsStore store(dataDir);
        for (const std::string& key : keysToRead(data, size)) {
            store.getBoolForKey(key);
            store.getIntegerForKey(key, -1);
        }
        store.setIntegerForKey("num_of_undo", 7);
    }
    // Numbers may be written out longer than they were read ("1e9" becomes
    // "1000000000.0"); nothing else grows more than twice.
    std::error_code error;
    std::uintmax_t saved = std::filesystem::file_size(folder.path() / "settings.json", error);
    if (error || saved > 5 * size + 64) {
        std::abort();
    }
    lumi::SettingsStore reloaded(dataDir);
    if (reloaded.getIntegerForKey("num_of_undo") != 7) {
        std::abort();
    }
    return 0;
}
