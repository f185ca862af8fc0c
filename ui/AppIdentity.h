#pragma once

namespace lumidrift {

// Who the game is on the phone, the same wherever a screen needs it: the
// store page that shares point to, and the Java activity the game asks for
// platform services.
inline constexpr const char* kStorePageLink =
    "https://play.google.com/store/apps/details?id=com.lumidrift.game";
inline constexpr const char* kActivityClassPath = "com/lumidrift/game/AppActivity";

}  // namespace lumidrift
