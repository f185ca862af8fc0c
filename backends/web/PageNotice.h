#pragma once

namespace lumi {

// A line for the player, shown over the game for a few seconds: what the
// page could not do as a phone would, after the player did something that
// would otherwise seem to do nothing.
void showPageNotice(const char* message);

}  // namespace lumi
