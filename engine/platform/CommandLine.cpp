// SPDX-License-Identifier: MIT
#include "engine/platform/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {

namespace {

// The clock counts microseconds in 64 bits from the epoch; beyond about 292,000 years either
// side of 1970 that count overflows, so --epoch stays well inside it.
constexpr long long kLatestEpochSeconds = 9'000'000'000'000LL;

// Digits with an optional leading minus and nothing else: strtoll alone would also take
// leading blanks and a plus sign.
bool parseInteger(const std::string& text, long long lowest, long long highest, long long& out) {
    // Index of the first character that must be a digit: 1 after a minus, else 0. An empty text (0
    // >= 0) and a lone "-" (1 >= 1) both fail the size test below before anything is read.
    const size_t firstDigit = !text.empty() && text[0] == '-' ? 1 : 0;
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 0x7F can be.
    if (firstDigit >= text.size() || !std::isdigit(static_cast<unsigned char>(text[firstDigit])))
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Three separate refusals: a number too large for long long, trailing characters as in "12x",
    // and a value outside the caller's range. `out` is written only after all of them pass, so a
    // failed call leaves it alone.
    if (errno != 0 || *end != '\0' || value < lowest || value > highest)
        return false;
    out = value;
    return true;
}

/// The words after "store": `--data-dir DIR` may stand anywhere before a "--"; after it
/// every word is taken as it is.
bool parseStoreWords(const std::vector<std::string>& words, CommandLine& out, std::string& error) {
    // Set by the first "--", which is itself dropped. From then on a second "--" or a "--data-dir"
    // is an ordinary store argument, so a text to be stored can look like an option.
    bool literal = false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!literal && words[i] == "--") {
            literal = true;
        } else if (!literal && words[i] == "--data-dir") {
            // The size test comes first so that words[i + 1] is not read past the end when the
            // option is the last word.
            if (i + 1 == words.size() || words[i + 1].empty()) {
                error = "--data-dir expects a directory";
                return false;
            }
            // Steps over the directory as well, keeping it out of storeArgs. When the option is
            // repeated, the last one wins.
            out.run.dataDir = words[++i];
        } else {
            out.storeArgs.push_back(words[i]);
        }
    }
    return true;
}

}  // namespace

std::optional<int64_t> parseEpochSeconds(const std::string& text) {
    long long number = 0;
    // The limit is the same on both sides, so times before 1970 are accepted as negative numbers.
    if (!parseInteger(text, -kLatestEpochSeconds, kLatestEpochSeconds, number))
        return std::nullopt;
    return int64_t(number);
}

std::optional<int> parseLevelCount(const std::string& text) {
    long long number = 0;
    // The INT_MAX bound makes the narrowing to int below lossless; "0" and "-3" fail the lower
    // bound.
    if (!parseInteger(text, 1, INT_MAX, number))
        return std::nullopt;
    return int(number);
}

const char* usageText() {
    return "usage: tabbix [--data-dir DIR] [--assets DIR] [--trace] [--fullscreen] [--stats]\n"
           "              [--renderer software|accelerated]\n"
           "       tabbix --headless --script FILE [--epoch SECONDS] [options]\n"
           "       tabbix --headless --autoplay --levels N [--epoch SECONDS]\n"
           "              [--player greedy|solver] [--budget-ms M] [options]\n"
           "       tabbix store dump | get KEY | set --int KEY N | set --string KEY TEXT"
           " [--data-dir DIR]\n"
           "       tabbix --help | --version\n"
           "options:\n"
           "  --data-dir DIR   where settings.db lives (default: $XDG_DATA_HOME/tabbix,\n"
           "                   else ~/.local/share/tabbix)\n"
           "  --assets DIR     the asset folder (default: $TABBIX_ASSETS, else ../share/tabbix\n"
           "                   or Resources beside the program)\n"
           "  --trace          write every audio request and share to standard error\n"
           "  --fullscreen     start the window in fullscreen (F11 toggles it)\n"
           "  --stats          frame statistics on standard error, one line a second\n"
           "                   (headless: one line per 60 frames)\n"
           "  --renderer NAME  the window's renderer: software or accelerated\n"
           "                   (default: chosen for the machine)\n"
           "  --headless       no window, no sound; exactly 1/60 s per frame\n"
           "  --script FILE    the session script to play (see docs/command-line.md)\n"
           "  --epoch SECONDS  the time of day at the first frame (seconds since 1970)\n"
           "  --autoplay       let the game play itself\n"
           "  --levels N       autoplay: stop after N level ends\n"
           "  --player NAME    autoplay: greedy (the largest group, the default) or solver\n"
           "  --budget-ms M    autoplay with the solver: about M ms of search per tap\n"
           "                   (default 50), counted as a fixed amount of work\n"
           "  --help           print this summary\n"
           "  --version        print the program's name and version\n";
}

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse into the same object survives.
    out = CommandLine();
    if (argc > 0)
        out.run.executable = argv[0];
    bool headless = false;
    bool help = false;
    bool version = false;
    // The have... flags record that an option was given. The values alone could not tell, since
    // `--player greedy` equals the default, and the checks after the loop need to know.
    bool haveLevels = false;
    bool haveEpoch = false;
    bool havePlayer = false;
    // Skips the program name. With an argc of 0 both ends are argv, giving an empty list and so
    // the plain window mode.
    std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);

    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Takes the next word as the current option's value and moves `i` past it, so the loop
        // does not read it again as an option. Whatever follows is taken, even a word starting
        // with "--". `word` still refers to the option itself after the step, because it is bound
        // to the element and not to the index.
        auto value = [&](std::string& into) {
            if (i + 1 == words.size()) {
                error = word + " expects a value";
                return false;
            }
            into = words[++i];
            return true;
        };
        std::string text;
        long long number = 0;
        if (word == "store") {
            // Only options standing before "store" can trip this check; the same words after it go
            // to parseStoreWords and become store arguments.
            if (headless || help || version) {
                error = "store cannot be combined with --headless, --help or --version";
                return false;
            }
            out.mode = CommandLine::Mode::Store;
            // Ends the parse here: the remaining words follow the store's own rules, and the mode
            // checks below are not reached. A directory given earlier stays unless another
            // follows, so `--data-dir a store --data-dir b get K` uses b.
            return parseStoreWords({words.begin() + long(i) + 1, words.end()}, out, error);
        } else if (word == "--data-dir") {
            if (!value(out.run.dataDir))
                return false;
            // An empty directory would quietly mean the default one, the player's own record.
            if (out.run.dataDir.empty()) {
                error = "--data-dir expects a directory";
                return false;
            }
        } else if (word == "--assets") {
            if (!value(out.run.assetDir))
                return false;
        } else if (word == "--trace") {
            out.run.trace = true;
        } else if (word == "--fullscreen") {
            out.run.fullscreen = true;
        } else if (word == "--stats") {
            out.run.stats = true;
        } else if (word == "--renderer") {
            if (!value(text))
                return false;
            if (text == "software") {
                out.run.renderer = RendererChoice::Software;
            } else if (text == "accelerated") {
                out.run.renderer = RendererChoice::Accelerated;
            } else {
                error = "--renderer expects software or accelerated";
                return false;
            }
        } else if (word == "--help" || word == "-h") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else if (word == "--headless") {
            headless = true;
        } else if (word == "--script") {
            if (!value(out.scriptPath))
                return false;
        } else if (word == "--autoplay") {
            out.autoplay = true;
        } else if (word == "--levels") {
            if (!value(text))
                return false;
            auto levels = parseLevelCount(text);
            if (!levels) {
                error = "--levels expects a whole number of 1 or more";
                return false;
            }
            out.levels = *levels;
            haveLevels = true;
        } else if (word == "--player") {
            if (!value(out.player))
                return false;
            // The name is already in `out` when it is checked, so after a false return the
            // contents of `out` are not to be used.
            if (out.player != "greedy" && out.player != "solver") {
                error = "--player expects greedy or solver";
                return false;
            }
            havePlayer = true;
        } else if (word == "--budget-ms") {
            if (!value(text))
                return false;
            if (!parseInteger(text, 1, 600000, number)) {
                error = "--budget-ms expects a whole number of milliseconds from 1 to 600000";
                return false;
            }
            out.budgetMs = int(number);
            // Shares the flag with --player, since both are refused in the same cases below.
            havePlayer = true;
        } else if (word == "--epoch") {
            if (!value(text))
                return false;
            auto seconds = parseEpochSeconds(text);
            if (!seconds) {
                error = "--epoch expects whole seconds since 1970";
                return false;
            }
            out.run.epoch = *seconds;
            haveEpoch = true;
        } else {
            error = "unknown option \"" + word + "\"";
            return false;
        }
    }

    // Help wins over version, and both come before the mode checks, so `--help --levels 3`
    // succeeds without --headless. A word that fails inside the loop, such as an unknown option,
    // is still an error.
    if (help) {
        out.mode = CommandLine::Mode::Help;
        return true;
    }
    if (version) {
        out.mode = CommandLine::Mode::Version;
        return true;
    }
    if (!headless) {
        // Options that only a headless run understands are refused for the window instead of being
        // ignored.
        if (!out.scriptPath.empty() || out.autoplay || haveLevels || haveEpoch || havePlayer) {
            error =
                "--script, --autoplay, --levels, --player, --budget-ms and --epoch need "
                "--headless";
            return false;
        }
        out.mode = CommandLine::Mode::Window;
        return true;
    }
    out.mode = CommandLine::Mode::Headless;
    // True when both sources of input are given or neither is. With --autoplay and a script the
    // comparison is true == true; with neither it is false == false. Past this point exactly one
    // is set, so the checks below can treat "not autoplay" as "script".
    if (out.autoplay == !out.scriptPath.empty()) {
        error = "--headless needs either --script FILE or --autoplay";
        return false;
    }
    // A level count has no usable default: `levels` starts at 0, while parseLevelCount accepts
    // only 1 or more.
    if (out.autoplay && !haveLevels) {
        error = "--autoplay needs --levels N";
        return false;
    }
    if (!out.autoplay && haveLevels) {
        error = "--levels goes with --autoplay";
        return false;
    }
    if (!out.autoplay && havePlayer) {
        error = "--player and --budget-ms go with --autoplay";
        return false;
    }
    return true;
}

}  // namespace engine
