// SPDX-License-Identifier: MIT
#pragma once
// Whole-game sessions for the end-to-end tests: a fresh data directory, the built program
// run on it headless (a script or the autoplay) and through `tabbix store`, and what a test
// reads back: trace lines, store values, digests and screenshot pixels.

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli_process.h"

namespace game {

/// Every session starts at this time of day unless it says otherwise (2026-01-01 UTC).
constexpr int64_t kEpoch = 1767225600;

class Session {
public:
    Session();
    const std::string& path() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    std::string dataDir() const { return m_dir.file("data"); }

    /// `tabbix store set`; fails the test when the command does.
    void setInt(const std::string& key, int value) const;
    void setString(const std::string& key, const std::string& text) const;
    /// The whole store (`store dump`) as a JSON object.
    Json::Value dump() const;
    /// One integer, `fallback` when the key is not stored.
    int intOr(const std::string& key, int fallback) const;
    /// One string, empty when the key is not stored.
    std::string text(const std::string& key) const;

    /// Plays `script` headless at `epoch`, with the audio trace on standard error; the
    /// session's directory is the current directory (screenshots land there).
    cli::Result play(const std::string& script, int64_t epoch = kEpoch) const;
    /// `--autoplay --levels N`, with any further options.
    cli::Result autoplay(int levels, int64_t epoch = kEpoch,
                         const std::vector<std::string>& options = {}) const;

private:
    cli::ScratchDir m_dir;
    mutable int m_scripts = 0;
};

/// Standard error holds no sanitizer report, no uncaught exception and no crash message.
::testing::AssertionResult RanClean(const cli::Result& result);
/// The lines of a text (without their line ends).
std::vector<std::string> LinesOf(const std::string& text);
/// How many lines of `text` are exactly `line`.
int CountLines(const std::string& text, const std::string& line);
/// The index of the first line equal to `line` at or after `from`; -1 when there is none.
int FindLine(const std::vector<std::string>& lines, const std::string& line, int from = 0);
/// MD5 of `data` as 32 lowercase hexadecimal digits.
std::string Md5Hex(const std::string& data);

/// A 720 x 1280 screenshot read back into memory (view points, origin top-left).
class Shot {
public:
    explicit Shot(const std::string& path);
    bool loaded() const { return !m_pixels.empty(); }
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    Rgb at(int x, int y) const;
    /// Pixels differing between this shot and `other` inside the rectangle.
    int differingPixels(const Shot& other, int x, int y, int width, int height) const;
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;  // 0xRRGGBB
};

/// The board as the saved text holds it: `colors[row][col]`, 0 for an empty cell.
void BoardFromText(const std::string& text, int (&colors)[10][10]);
/// The view point of a cell's centre (row 0 at the bottom of the screen).
std::string TapCell(int row, int col);

}  // namespace game
