// SPDX-License-Identifier: MIT
#pragma once
// The program's command line (docs/command-line.md): what to run and with which options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Runner.h"

namespace engine {

struct CommandLine {
    enum class Mode { Window, Headless, Store, Help, Version };
    Mode mode = Mode::Window;
    RunOptions run;
    std::string scriptPath;              ///< headless: the script to play
    bool autoplay = false;               ///< headless: the program's own driver instead of a script
    int levels = 0;                      ///< autoplay: level ends to play
    std::string player = "greedy";       ///< autoplay: "greedy" or "solver"
    int budgetMs = 50;                   ///< autoplay: the solver's thinking per tap, in ms
    std::vector<std::string> storeArgs;  ///< store: the words after "store"
};

/// Parses `argv`; false with a one-line `error` when the words are not a valid command.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

/// `--epoch`'s value: whole seconds since 1970 within the clock's range; nothing otherwise.
/// The browser page's "?epoch=" goes through the same check.
std::optional<int64_t> parseEpochSeconds(const std::string& text);

/// `--levels`' value: a whole number of 1 or more, nothing else (no sign, no trailing
/// characters); nothing otherwise. The browser page's "?autoplay=" goes through the same check.
std::optional<int> parseLevelCount(const std::string& text);

/// The usage text (several lines, ending with a newline).
const char* usageText();

}  // namespace engine
