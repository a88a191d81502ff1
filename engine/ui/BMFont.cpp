// SPDX-License-Identifier: MIT
#include "engine/ui/BMFont.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// One line of a ".fnt" file: its tag and its key=value pairs (values may be quoted).
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Scans once from left to right. A line such as page id=0 file="my font.png" gives the tag page
// and the values 0 and my font.png, the quotes letting the space through. A key without '=' gets
// an empty value, and a repeated key keeps its last value.
FntLine splitLine(const std::string& line) {
    FntLine out;
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        // Carriage returns count as space, so files with CRLF line ends parse too.
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        out.tag += line[i++];
    while (true) {
        skipSpace();
        if (i >= n)
            break;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"')
                    value += line[i++];
                if (i < n)
                    ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    value += line[i++];
            }
        }
        if (!key.empty())
            out.values[key] = value;
    }
    return out;
}

// Succeeds only when the whole value is a decimal number from -100000 to 100000. On failure `out`
// is left untouched, which lets callers preset a default for an optional field.
bool readInt(const FntLine& line, const char* key, long& out) {
    auto it = line.values.find(key);
    // An empty value is refused here because strtol would return 0 for it with `end` on the
    // terminator, just as for a good number.
    if (it == line.values.end() || it->second.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error has to be
    // wiped first.
    errno = 0;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -100000 || v > 100000)
        return false;
    out = v;
    return true;
}

// Keeps the trailing slash so a file name can be appended directly: fonts/a.fnt gives fonts/, and
// a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The first code point fills the upper 32 bits, so (65, 86) and (86, 65) are different keys.
// Widening must come before the shift, as shifting a 32-bit value by 32 is undefined.
uint64_t pairKey(uint32_t first, uint32_t second) {
    return (uint64_t(first) << 32) | second;
}

// Built on first use and the owner of every font that load() returns.
std::map<std::string, std::unique_ptr<BMFont>>& fontCache() {
    static std::map<std::string, std::unique_ptr<BMFont>> fonts;
    return fonts;
}

}  // namespace

// Writes straight into the members, so after a failure the object may be half filled; load()
// throws such a font away. Lines may come in any order, as the required ones are checked after the
// loop.
bool BMFont::parse(const std::string& text, const std::string& fntFile, std::string& fault) {
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    bool haveCommon = false;
    while (std::getline(in, raw)) {
        ++lineNumber;
        FntLine line = splitLine(raw);
        auto where = [&](const char* what) {
            return "line " + std::to_string(lineNumber) + ": " + what;
        };
        if (line.tag == "common") {
            long lineHeight = 0, base = 0;
            if (!readInt(line, "lineHeight", lineHeight) || lineHeight <= 0) {
                fault = where("'common' without a positive lineHeight");
                return false;
            }
            // An absent or unreadable base falls back to the line height instead of failing the
            // font.
            if (!readInt(line, "base", base))
                base = lineHeight;
            m_lineHeight = float(lineHeight);
            m_base = float(base);
            haveCommon = true;
        } else if (line.tag == "page") {
            long id = -1;
            auto file = line.values.find("file");
            if (!readInt(line, "id", id) || file == line.values.end() || file->second.empty()) {
                fault = where("'page' without an id and a file");
                return false;
            }
            // The page's file name is relative to the font's own folder: fonts/a.fnt with a.png
            // gives fonts/a.png.
            if (id == 0)
                m_atlasFile = folderOf(fntFile) + file->second;
        } else if (line.tag == "char") {
            // These need no initial values: the chain of || stops at the first failed read and
            // returns, so all eight are set once it is passed. Offsets, positions and the advance
            // may be negative; id, width and height may not.
            long id, x, y, w, h, xoffset, yoffset, xadvance;
            if (!readInt(line, "id", id) || !readInt(line, "x", x) || !readInt(line, "y", y) ||
                !readInt(line, "width", w) || !readInt(line, "height", h) ||
                !readInt(line, "xoffset", xoffset) || !readInt(line, "yoffset", yoffset) ||
                !readInt(line, "xadvance", xadvance) || id < 0 || w < 0 || h < 0) {
                fault = where("'char' with a missing or bad field");
                return false;
            }
            // A glyph without a page field counts as page 0, since a failed readInt leaves the
            // preset value alone.
            long page = 0;
            if (readInt(line, "page", page) && page != 0)
                continue;  // only page 0 is drawn
            BMGlyph glyph;
            glyph.source = Rect(float(x), float(y), float(w), float(h));
            glyph.xoffset = float(xoffset);
            glyph.yoffset = float(yoffset);
            glyph.xadvance = float(xadvance);
            m_glyphs[uint32_t(id)] = glyph;
        } else if (line.tag == "kerning") {
            long first, second, amount;
            if (!readInt(line, "first", first) || !readInt(line, "second", second) ||
                !readInt(line, "amount", amount) || first < 0 || second < 0) {
                fault = where("'kerning' with a missing or bad field");
                return false;
            }
            m_kerning[pairKey(uint32_t(first), uint32_t(second))] = float(amount);
        }
        // "info", "chars", "kernings" and unknown tags carry nothing the labels need.
    }
    if (!haveCommon) {
        fault = "no 'common' line";
        return false;
    }
    if (m_atlasFile.empty()) {
        fault = "no 'page' with id 0";
        return false;
    }
    if (m_glyphs.empty()) {
        fault = "no 'char' lines";
        return false;
    }
    return true;
}

// The pointer refers into the font's own map and is valid no longer than the font.
const BMGlyph* BMFont::glyph(uint32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BMFont::kerning(uint32_t first, uint32_t second) const {
    if (m_kerning.empty())
        return 0.f;
    auto it = m_kerning.find(pairKey(first, second));
    return it == m_kerning.end() ? 0.f : it->second;
}

// Returns a pointer owned by the cache. Failures are not stored, so a later call for the same file
// tries again from the start.
const BMFont* BMFont::load(const std::string& fntFile) {
    FileUtils& files = FileUtils::instance();
    if (!files.assetExists(fntFile)) {
        log("bitmap font %s: file not found", fntFile.c_str());
        return nullptr;
    }
    // Keyed by the full path so that a change of the asset root never serves a stale font.
    std::string key = files.fullPathFor(fntFile);
    auto& cache = fontCache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();

    std::string text;
    if (!files.readAsset(fntFile, text))
        return nullptr;  // logged by FileUtils
    auto font = std::make_unique<BMFont>();
    std::string fault;
    if (!font->parse(text, fntFile, fault)) {
        log("bitmap font %s: malformed: %s", fntFile.c_str(), fault.c_str());
        return nullptr;
    }
    // Checked before caching, so a cached font had its atlas image present when it was loaded.
    if (!files.assetExists(font->atlasFile())) {
        log("bitmap font %s: atlas image %s not found", fntFile.c_str(), font->atlasFile().c_str());
        return nullptr;
    }
    // Taken before the move, which leaves `font` null.
    const BMFont* loaded = font.get();
    cache.emplace(key, std::move(font));
    return loaded;
}

// Destroys the fonts themselves, so pointers obtained from load() must not be used afterwards.
void BMFont::clearCache() {
    fontCache().clear();
}

}  // namespace engine
