#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lumi {

// What the page was told about its lasting folder: nothing when it loaded,
// else why the game's files will last only as long as the page.
using StorageLoaded = std::function<void(std::optional<std::string> problem)>;

// The browser keeps files in memory; this backs the folder with IndexedDB.
// Its saved files are read in first and `loaded` runs once they are there,
// so the game must not start before. From then on every durable write, and
// the page being hidden or left, copies the folder back to IndexedDB; a copy
// asked for while one is running follows it, so the last write is never
// skipped. A copy that fails is reported on the console.
void keepFolderInBrowserStorage(const std::string& folder, StorageLoaded loaded);

}  // namespace lumi
