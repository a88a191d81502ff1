// SPDX-License-Identifier: MIT
// The engine knows nothing of the game: no file under engine/ includes a project header from
// outside engine/ (system and library headers in angle brackets are fine).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> quotedIncludesOutsideEngine(const fs::path& engineRoot) {
    static const std::regex quotedInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(engineRoot)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            std::smatch match;
            if (!std::regex_search(line, match, quotedInclude))
                continue;
            const std::string header = match[1];
            // Project headers are named from the repository root; a header beside the file
            // itself (no directory part) is the engine's own too.
            const bool engineHeader = header.rfind("engine/", 0) == 0 ||
                                      (header.find('/') == std::string::npos &&
                                       fs::exists(entry.path().parent_path() / header));
            if (!engineHeader) {
                found.push_back(fs::relative(entry.path(), engineRoot.parent_path()).string() +
                                ":" + std::to_string(lineNumber) + ": " + header);
            }
        }
    }
    return found;
}

}  // namespace

TEST(Layering, TheEngineIncludesNothingOutsideItself) {
    const fs::path engineRoot = fs::path(TABBIX_TEST_SOURCE) / "engine";
    ASSERT_TRUE(fs::is_directory(engineRoot));
    std::string report;
    for (const auto& line : quotedIncludesOutsideEngine(engineRoot))
        report += line + "\n";
    EXPECT_TRUE(report.empty()) << report;
}
