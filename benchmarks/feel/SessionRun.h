#pragma once

#include <filesystem>
#include <string>

#include "benchmarks/feel/FrameFigures.h"
#include "benchmarks/feel/WinsScript.h"

namespace lumidrift::feel {

struct Session {
    std::string game;
    std::filesystem::path scriptFile;
    WinsScript script;
    // The data folders go here, on the disk the writer loads.
    std::filesystem::path diskFolder;
    // The frame times and the game's log go here, off that disk, so that
    // writing them at exit waits on no contention of ours.
    std::filesystem::path memoryFolder;
};

// Where a folder in memory can be made: the shared-memory file system when
// there is one, else the temporary folder.
std::filesystem::path memoryFolderParent();

// Plays the session once in the window on a fresh data folder, with the
// game's syncs made no-ops or not, and checks that it won every level and
// saved its share; throws, with the game's log, when it did not.
RunFigures runSession(const Session& session, bool stubSyncs);

}  // namespace lumidrift::feel
