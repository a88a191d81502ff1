// SPDX-License-Identifier: MIT
#include "engine/ui/ValueParsing.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Converts asset text to numbers, flags and lists. Each parser trims first, works on locals and
// assigns the result only after the last check, which is what keeps the caller's value intact on
// failure. The list parser hands each piece between commas to the float parser, so one bad item
// rejects the whole list.
std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

bool parseFloatValue(const std::string& text, float& out) {
    std::string t = trimmed(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(t.c_str(), &end);
    // strtof accepts "inf" and "nan", hence the finiteness test. errno is cleared beforehand
    // because a successful call leaves an old value standing.
    if (errno != 0 || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool parseIntValue(const std::string& text, int& out) {
    std::string t = trimmed(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(t.c_str(), &end, 10);
    // Where long is wider than int, strtol alone would let 3000000000 through.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return false;
    out = int(v);
    return true;
}

bool parseBoolValue(const std::string& text, bool& out) {
    std::string t = trimmed(text);
    if (t == "true") {
        out = true;
        return true;
    }
    if (t == "false") {
        out = false;
        return true;
    }
    return false;
}

bool parseFloatList(const std::string& text, size_t count, std::vector<float>& out) {
    std::vector<float> values;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        float v = 0.f;
        // For the last item comma is npos, and substr clamps the huge length to the end of the
        // text. "1,,2" and "1,2," fail here on their empty item.
        if (!parseFloatValue(text.substr(start, comma - start), v))
            return false;
        values.push_back(v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (values.size() != count)
        return false;
    out = std::move(values);
    return true;
}

}  // namespace engine
