/*
 * Loads the catalogue inside a function-local static, so loadData runs once, on first call.
 */
#include "menus/GameCatalogue.h"

namespace lumidrift {

namespace {

struct LoadedCatalogue {
    AllLevel catalogue;
    LoadedCatalogue() { catalogue.loadData(); }
};

}  // namespace

AllLevel& gameCatalogue() {
    static LoadedCatalogue loaded;
    return loaded.catalogue;
}

}  // namespace lumidrift
