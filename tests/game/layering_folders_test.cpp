// SPDX-License-Identifier: MIT
// The folders of Classes/ stand in layers: no two of them include each other, directly or
// round a circle. Each file's quoted includes of game headers (named from Classes/, or
// beside the file) make an edge from its folder to the header's; every circle of that graph
// is reported with one include line for each of its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Folder = std::string;  // relative to Classes/, "." for Classes/ itself

struct IncludeGraph {
    // from -> to -> the first include line that makes the edge ("file:line: header")
    std::map<Folder, std::map<Folder, std::string>> edges;
};

Folder FolderOf(const fs::path& file, const fs::path& root) {
    const std::string folder = fs::relative(file.parent_path(), root).generic_string();
    return folder.empty() ? "." : folder;
}

IncludeGraph ReadIncludes(const fs::path& root) {
    static const std::regex quotedInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    IncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const Folder from = FolderOf(entry.path(), root);
        graph.edges[from];
        std::ifstream in(entry.path());
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            std::smatch match;
            if (!std::regex_search(line, match, quotedInclude))
                continue;
            const std::string header = match[1];
            fs::path target = root / header;
            if (!fs::exists(target))
                target = entry.path().parent_path() / header;
            if (!fs::exists(target))
                continue;  // the engine's headers, or a library's
            const Folder to = FolderOf(target, root);
            if (to == from)
                continue;
            graph.edges[from].emplace(to, fs::relative(entry.path(), root).generic_string() + ":" +
                                              std::to_string(lineNumber) + ": " + header);
        }
    }
    return graph;
}

// The strongly connected components with more than one folder (Tarjan).
std::vector<std::set<Folder>> Knots(const IncludeGraph& graph) {
    std::map<Folder, int> index, low;
    std::vector<Folder> stack;
    std::set<Folder> onStack;
    std::vector<std::set<Folder>> knots;
    int next = 0;
    std::function<void(const Folder&)> visit = [&](const Folder& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        auto out = graph.edges.find(v);
        if (out != graph.edges.end()) {
            for (const auto& [w, where] : out->second) {
                (void)where;
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v])
            return;
        std::set<Folder> component;
        Folder w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        if (component.size() > 1)
            knots.push_back(component);
    };
    for (const auto& [v, out] : graph.edges) {
        (void)out;
        if (!index.count(v))
            visit(v);
    }
    return knots;
}

std::string Describe(const IncludeGraph& graph, const std::set<Folder>& knot) {
    std::string text = "these folders include each other:";
    for (const Folder& f : knot)
        text += " " + f;
    text += "\n";
    for (const Folder& from : knot)
        for (const auto& [to, where] : graph.edges.at(from))
            if (knot.count(to))
                text += "  " + from + " -> " + to + "  (" + where + ")\n";
    return text;
}

fs::path ClassesRoot() {
    return fs::path(TABBIX_TEST_SOURCE) / "Classes";
}

}  // namespace

TEST(Layering, NoTwoFoldersOfTheGameIncludeEachOther) {
    const IncludeGraph graph = ReadIncludes(ClassesRoot());
    ASSERT_GE(graph.edges.size(), 8u) << "the folders of Classes/ were not found";
    for (const auto& knot : Knots(graph))
        ADD_FAILURE() << Describe(graph, knot);
}

// The layers, from the bottom: the board model, the layer base, the shared helpers, the
// record; then the shop's dialogs, the result dialogs (which ask the game screen through
// GameScreen), the game screen (which opens the main menu by name); the menu and the
// keyboard above it, and on top the launch and the autoplay, which no folder includes.
TEST(Layering, TheLowerFoldersIncludeNothingAboveThem) {
    const IncludeGraph graph = ReadIncludes(ClassesRoot());
    const std::map<Folder, std::set<Folder>> allowed = {
        {"Board", {}},
        {".", {}},
        {"Common", {"."}},
        {"User", {"Board", "Common"}},
        {"Interface/Shop", {".", "Common", "User"}},
        {"Interface/WinAndLost", {".", "Common", "Interface/Shop", "User"}},
        {"Interface/Tabbix",
         {".", "Board", "Common", "Interface/Shop", "Interface/WinAndLost", "User"}},
    };
    for (const auto& [folder, below] : allowed) {
        ASSERT_TRUE(graph.edges.count(folder)) << folder;
        for (const auto& [to, where] : graph.edges.at(folder))
            EXPECT_TRUE(below.count(to)) << folder << " reaches up to " << to << ": " << where;
    }
    for (const auto& [from, out] : graph.edges)
        for (const auto& [to, where] : out)
            EXPECT_TRUE(to != "Launch" && to != "Autoplay")
                << from << " includes the launch or the autoplay: " << where;
}

// The search finds a circle round three folders, and not the folder that only leads in.
TEST(Layering, ACircleRoundThreeFoldersIsFound) {
    IncludeGraph graph;
    graph.edges["A"]["B"] = "A/a.h:1: B/b.h";
    graph.edges["B"]["C"] = "B/b.h:1: C/c.h";
    graph.edges["C"]["A"] = "C/c.h:3: A/a.h";
    graph.edges["D"]["A"] = "D/d.h:1: A/a.h";
    const auto knots = Knots(graph);
    ASSERT_EQ(knots.size(), 1u);
    EXPECT_EQ(knots[0], (std::set<Folder>{"A", "B", "C"}));
    EXPECT_NE(Describe(graph, knots[0]).find("C -> A  (C/c.h:3: A/a.h)"), std::string::npos);
}
