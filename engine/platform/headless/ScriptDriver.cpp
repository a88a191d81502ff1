// SPDX-License-Identifier: MIT
// makeScriptDriver: plays a session script, one command per line (docs/command-line.md).
// Lines are read whole at start and interpreted as the run reaches them, so the commands
// before a faulty line have run when it stops the session.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/platform/Runner.h"

namespace engine {

namespace {

// Turns a text script into the steps of a session. The factory reads the file into numbered lines,
// and the driver answers each request with a number of frames to run. With no frames pending it
// runs line after line until one asks for frames, one stops the session or the list ends, so
// commands between two waits act with no frame between them. A negative answer ends the session.
constexpr int kStopOk = -1;           // exit status 0
// runHeadless decodes a stop value as -(value + 1), so -3 gives 2. The shift by one lets exit
// status 0 be told apart from a count of 0 frames.
constexpr int kStopScriptError = -3;  // exit status 2
constexpr int kFramesPerSecond = 60;
// Longest wait a script may ask for; longer ones are almost surely a typo.
constexpr double kLongestWaitSeconds = 1e9;

struct ScriptLine {
    int number;
    std::string text;
};

// Carriage returns are stripped too: the script is read in binary, so a line ending in CR LF keeps
// its CR.
std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool parseNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing characters, as in "1.5x"; the finite check refuses "inf" and
    // "nan", which strtod accepts without an error.
    if (errno != 0 || *end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool parseCount(const std::string& text, long long& out) {
    // strtoll would take a sign, so both signs are refused here and the result cannot be negative.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}

class ScriptDriver : public HeadlessDriver {
public:
    explicit ScriptDriver(std::vector<ScriptLine> lines) : m_lines(std::move(lines)) {}

    int beforeFrames(HeadlessControl& control) override {
        // A loop, because "wait 0" and "frames 0" leave nothing pending and the next line must
        // then run at once.
        while (m_pendingFrames == 0) {
            if (m_next == m_lines.size())
                return kStopOk;
            const ScriptLine& line = m_lines[m_next++];
            int stop = runLine(line, control);
            if (stop != 0)
                return stop;
        }
        // The count may exceed an int, so it goes out in pieces of at most 1048576: 3000000 frames
        // leave as 1048576, 1048576 and 902848, and no new line is read until the last piece is
        // handed over.
        long long chunk = std::min<long long>(m_pendingFrames, 1 << 20);
        m_pendingFrames -= chunk;
        return int(chunk);
    }

private:
    /// Runs one line; 0 to go on, else the value beforeFrames returns to stop.
    int runLine(const ScriptLine& line, HeadlessControl& control) {
        // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a file or
        // node name starts a comment as well.
        std::string text = line.text.substr(0, line.text.find('#'));
        std::vector<std::string> words = wordsOf(text);
        if (words.empty())
            return 0;
        const std::string& command = words[0];
        // Set before the command is looked at, since fail() takes the number it prints from here.
        m_line = line.number;

        if (command == "wait") {
            double seconds = 0;
            if (words.size() != 2 || !parseNumber(words[1], seconds) || seconds < 0 ||
                seconds > kLongestWaitSeconds) {
                return fail("wait expects a number of seconds (0 or more)");
            }
            // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1 and 0.008 s is 0. The
            // upper limit keeps the product well within a long long.
            m_pendingFrames = std::llround(seconds * kFramesPerSecond);
        } else if (command == "frames") {
            long long frames = 0;
            if (words.size() != 2 || !parseCount(words[1], frames)) {
                return fail("frames expects a whole number of frames (0 or more)");
            }
            m_pendingFrames = frames;
        } else if (command == "tap") {
            double x = 0, y = 0;
            if (words.size() != 3 || !parseNumber(words[1], x) || !parseNumber(words[2], y)) {
                return fail("tap expects two numbers: X Y");
            }
            control.tap(Vec2(float(x), float(y)));
        } else if (command == "press") {
            if (words.size() != 2)
                return fail("press expects one node name");
            if (!control.press(words[1])) {
                return fail("press: no visible node named \"" + words[1] + "\"");
            }
        } else if (command == "key") {
            std::optional<Key> key;
            if (words.size() == 2)
                key = keyFromName(words[1]);
            // A wrong number of words leaves the key empty, so that case ends here too.
            if (!key) {
                return fail(
                    "key expects one key name: Escape, Return, space, Left, Right, Up, Down, "
                    "Tab, 1, 2, 3 or H");
            }
            control.key(*key);
        } else if (command == "pause-request" || command == "background" ||
                   command == "foreground") {
            if (words.size() != 1)
                return fail(command + " takes no argument");
            if (command == "pause-request")
                control.pauseRequest();
            if (command == "background")
                control.enterBackground();
            if (command == "foreground")
                control.enterForeground();
        } else if (command == "shot") {
            // The file name is the rest of the line, so it may contain spaces.
            std::string file = trimmed(trimmed(text).substr(command.size()));
            // The first trim puts the command at index 0, so cutting off its length leaves the
            // name: "shot my file.png" gives "my file.png".
            if (file.empty())
                return fail("shot expects a file name");
            if (!control.shot(file))
                return fail("shot: cannot write \"" + file + "\"");
        } else if (command == "quit") {
            if (words.size() != 1)
                return fail("quit takes no argument");
            return kStopOk;
        } else {
            return fail("unknown command \"" + command + "\"");
        }
        return 0;
    }

    // Returns the stop value so that a caller can report and stop in one statement.
    int fail(const std::string& message) const {
        std::fprintf(stderr, "script:%d: %s\n", m_line, message.c_str());
        std::fflush(stderr);
        return kStopScriptError;
    }

    std::vector<ScriptLine> m_lines;
    size_t m_next = 0;
    long long m_pendingFrames = 0;
    int m_line = 0;
};

}  // namespace

std::unique_ptr<HeadlessDriver> makeScriptDriver(const std::string& scriptPath) {
    std::ifstream in(scriptPath, std::ios::binary);
    std::error_code error;
    // A stream may open on a directory on some platforms, so that is asked separately; the
    // error_code overload reports a failure without throwing.
    if (!in || std::filesystem::is_directory(scriptPath, error)) {
        const char* reason = in ? "it is a directory" : std::strerror(errno);
        std::fprintf(stderr, "tabbix: cannot read the script \"%s\": %s\n", scriptPath.c_str(),
                     reason);
        return nullptr;
    }
    std::vector<ScriptLine> lines;
    int number = 0;
    // Blank and comment lines are counted and kept, so the numbers in messages match the script
    // file.
    for (std::string text; std::getline(in, text);)
        lines.push_back({++number, text});
    return std::make_unique<ScriptDriver>(std::move(lines));
}

}  // namespace engine
