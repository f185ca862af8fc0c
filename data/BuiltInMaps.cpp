/*
 * Parses the embedded level lines on the first call and keeps the result for later ones.
 */
#include "data/BuiltInMaps.h"

namespace lumidrift {

const LevelFile& builtInLevelFile() {
    static const LevelFile file = parseLevelLines(embeddedLevelLines());
    return file;
}

}  // namespace lumidrift
