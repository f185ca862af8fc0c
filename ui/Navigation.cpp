/*
 * Keeps one file-wide pointer, which an Installation sets through lumi::Installed and get() hands
 * out as a reference once it has checked it for null.
 */
#include "ui/Navigation.h"

#include <cstdio>
#include <cstdlib>

namespace lumidrift {

namespace {
Navigation* installed = nullptr;
}  // namespace

Navigation& Navigation::get() {
    if (installed == nullptr) {
        std::fputs(
            "lumidrift: a screen asked to open another before any navigation was installed\n",
            stderr);
        std::abort();
    }
    return *installed;
}

Navigation::Installation::Installation(Navigation& navigation)
    : installed_(installed, &navigation) {}

}  // namespace lumidrift
