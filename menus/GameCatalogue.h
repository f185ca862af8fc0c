#pragma once

#include "data/AllLevel.h"

namespace lumidrift {

// The one catalogue of the run, built on first use. Its content never
// changes, and the level and play screens keep pointers into it, so every
// visit of the category screen reuses it instead of building another.
AllLevel& gameCatalogue();

}  // namespace lumidrift
