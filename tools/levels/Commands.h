#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lumidrift {

// The commands of lumidrift-levels. Each takes the arguments after its name,
// writes its answer to out and returns the exit code; a command line it
// cannot act on throws UsageError.
int runList(const std::vector<std::string>& arguments, std::ostream& out);
int runReplay(std::vector<std::string> arguments, std::ostream& out, std::ostream& err);
int runSolve(std::vector<std::string> arguments, std::ostream& out, std::ostream& err);
int runGenerate(std::vector<std::string> arguments, std::ostream& out);
int runShow(std::vector<std::string> arguments, std::ostream& out);
int runVerify(const std::vector<std::string>& arguments, std::ostream& out);

// Exit codes beyond 0 and 1.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitEndlessChain = 3;

}  // namespace lumidrift
