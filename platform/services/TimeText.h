#pragma once

#include <chrono>
#include <string>

namespace lumi {

// "2026-12-23T15:46:34Z": a moment in UTC, for records other programs read.
std::string isoTimeUtc(std::chrono::system_clock::time_point moment);

// "20261223-154634": a moment in local time, for file names a person reads in
// the data folder; it sorts in the order the files were made.
std::string fileStamp(std::chrono::system_clock::time_point moment);

}  // namespace lumi
