// SPDX-License-Identifier: MIT
#include "game_session.h"

#include <SDL2/SDL_image.h>
#include <openssl/evp.h>

#include <algorithm>
#include <sstream>

namespace game {

namespace {

std::string EpochArg(int64_t epoch) {
    return std::to_string(epoch);
}

}  // namespace

Session::Session() = default;

// Goes through the game's own store command in a separate process, so it must run while no game
// holds the data directory; otherwise the write is refused. A failed write is recorded against the
// test, which still goes on.
void Session::setInt(const std::string& key, int value) const {
    cli::Result result =
        cli::run({"store", "set", "--int", key, std::to_string(value), "--data-dir", dataDir()});
    EXPECT_EQ(result.status, 0) << "store set " << key << ": " << result.err;
}

// An empty text is stored as an empty string, which text() cannot tell from an absent key.
void Session::setString(const std::string& key, const std::string& text) const {
    // After "--" the text is taken as it is, even when it looks like an option.
    cli::Result result =
        cli::run({"store", "set", "--string", key, "--data-dir", dataDir(), "--", text});
    EXPECT_EQ(result.status, 0) << "store set " << key << ": " << result.err;
}

// Each call starts a process and reads the whole record afresh, so a test comparing several keys
// should keep one dump. If the output does not parse, the test is marked failed.
Json::Value Session::dump() const {
    cli::Result result = cli::run({"store", "dump", "--data-dir", dataDir()});
    EXPECT_EQ(result.status, 0) << result.err;
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(result.out);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors))
        << "store dump is not JSON: " << result.out << errors;
    return value;
}

int Session::intOr(const std::string& key, int fallback) const {
    const Json::Value all = dump();
    // Indexing a const value yields null for an absent key instead of inserting it. The reference
    // points into the dump, which must outlive it.
    const Json::Value& value = all[key];
    if (value.isNull())
        return fallback;
    // A value of another type fails the test and then counts as the fallback, so asInt() is not
    // called on it.
    EXPECT_TRUE(value.isInt()) << key << " is not an integer";
    return value.isInt() ? value.asInt() : fallback;
}

std::string Session::text(const std::string& key) const {
    const Json::Value all = dump();
    const Json::Value& value = all[key];
    EXPECT_TRUE(value.isNull() || value.isString()) << key << " is not a string";
    return value.isString() ? value.asString() : std::string();
}

cli::Result Session::play(const std::string& script, int64_t epoch) const {
    // The counter gives each run its own script, session1.txt then session2.txt, so a later play()
    // leaves earlier scripts in place.
    const std::string name = "session" + std::to_string(++m_scripts) + ".txt";
    m_dir.write(name, script);
    return cli::run({"--headless", "--script", file(name), "--epoch", EpochArg(epoch), "--data-dir",
                     dataDir(), "--trace"},
                    path());
}

// Unlike play(), this passes no --trace; a caller that needs it adds it through the options, which
// come last.
cli::Result Session::autoplay(int levels, int64_t epoch,
                              const std::vector<std::string>& options) const {
    std::vector<std::string> args = {"--headless",           "--autoplay", "--levels",
                                     std::to_string(levels), "--epoch",    EpochArg(epoch),
                                     "--data-dir",           dataDir()};
    args.insert(args.end(), options.begin(), options.end());
    return cli::run(args, path());
}

::testing::AssertionResult RanClean(const cli::Result& result) {
    // The reports are looked for before the exit status, because a sanitizer's "runtime error:"
    // can be printed by a process that still exits with 0.
    const char* reports[] = {"AddressSanitizer", "LeakSanitizer",      "runtime error:",
                             "terminate called", "Segmentation fault", "Aborted"};
    for (const char* report : reports)
        if (result.err.find(report) != std::string::npos)
            return ::testing::AssertionFailure() << "standard error reports \"" << report << "\":\n"
                                                 << result.err;
    if (result.status != 0)
        return ::testing::AssertionFailure() << "exit status " << result.status << "\n"
                                             << result.err;
    return ::testing::AssertionSuccess();
}

// A final newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (const std::string& each : LinesOf(text))
        count += each == line;
    return count;
}

// A negative start counts as 0 and one past the end finds nothing. To find the next match, pass
// the last result plus 1.
int FindLine(const std::vector<std::string>& lines, const std::string& line, int from) {
    for (size_t i = size_t(std::max(from, 0)); i < lines.size(); ++i)
        if (lines[i] == line)
            return int(i);
    return -1;
}

std::string Md5Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0x0a becomes "0a" and leading zeros are kept.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// When loading or converting fails, the constructor returns before setting a size or pixels;
// callers check loaded() before comparing.
Shot::Shot(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb)
        return;
    m_width = rgb->w;
    m_height = rgb->h;
    m_pixels.resize(size_t(m_width) * size_t(m_height));
    for (int y = 0; y < m_height; ++y) {
        // Rows may be padded, so each one starts at a multiple of the pitch in bytes, not of the
        // width.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * size_t(rgb->pitch));
        for (int x = 0; x < m_width; ++x)
            m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = row[x] & 0xFFFFFFu;
    }
    SDL_FreeSurface(rgb);
}

Shot::Rgb Shot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    const uint32_t p = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    return Rgb{int(p >> 16) & 255, int(p >> 8) & 255, int(p) & 255};
}

// Points outside a picture compare as a default colour, so two pictures that failed to load show
// no difference at all.
int Shot::differingPixels(const Shot& other, int x, int y, int width, int height) const {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col) {
            const Rgb a = at(col, row), b = other.at(col, row);
            count += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    return count;
}

// Cells run row by row: character 37 is row 3, column 7. Missing characters and those outside 1 to
// 5 become 0, and text past the hundredth is ignored.
void BoardFromText(const std::string& text, int (&colors)[10][10]) {
    for (int cell = 0; cell < 100; ++cell) {
        const char c = cell < int(text.size()) ? text[size_t(cell)] : '0';
        colors[cell / 10][cell % 10] = (c >= '1' && c <= '5') ? c - '0' : 0;
    }
}

// Aims at the middle of a 72-point cell. Row 0 is the bottom row while y grows downwards, so row
// 2, column 3 gives "tap 252 1100".
std::string TapCell(int row, int col) {
    return "tap " + std::to_string(72 * col + 36) + " " + std::to_string(1280 - (72 * row + 36)) +
           "\n";
}

}  // namespace game
