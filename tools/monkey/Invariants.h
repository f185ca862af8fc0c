#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumidrift::monkey {

// One rule the running game must keep after every frame, whatever the player
// did: its name, and a check that says what broke in one line, or nothing.
struct Invariant {
    std::string name;
    std::function<std::optional<std::string>()> check;
};

// A broken rule: its name and what broke.
struct Broken {
    std::string rule;
    std::string message;
};

// The game's rules of integrity, read from the running scene, the settings
// store and the settings file in the data folder:
//  - "cells": every cell code is one its map's character allows;
//  - "dot": at rest, the dot's sprite stands on the rules' cell;
//  - "locks": at rest, the locks are open exactly while a segment covers a
//    key;
//  - "bars": every bar is the picture of its segment, shown while that is
//    visible;
//  - "stock": the undo stock is within 0 and 999,999 and the settings file
//    holds what the game holds once the settings' writer is done;
//  - "transition": at most one transition runs;
//  - "popups": at most one popup (or the ad) is up;
//  - "under-popup": no move starts while a popup or the ad is up.
std::vector<Invariant> gameInvariants(const std::filesystem::path& settingsFile);

// Every rule broken now, in the order given.
std::vector<Broken> brokenRules(const std::vector<Invariant>& invariants);

}  // namespace lumidrift::monkey
