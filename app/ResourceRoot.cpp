/*
 * Finds the resource folder from the running program's own path, so the working directory does not
 * matter.
 */
#include "app/ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace lumidrift {

std::string findResourceRoot() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    fs::path folder = program.parent_path();
    // For /usr/bin/lumidrift these are /usr/bin and then /usr/share/lumidrift.
    for (const fs::path& candidate : {folder, folder.parent_path() / "share" / "lumidrift"}) {
        if (fs::is_directory(candidate / "res", error)) {
            return candidate.string();
        }
    }
    return {};
}

}  // namespace lumidrift
