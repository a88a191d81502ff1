// SPDX-License-Identifier: MIT
// Widgets on the frame path: a score label that changes every frame (TTF and bitmap font),
// the same label on frames where nothing changed, and reading a layout file of 40 nodes
// (with the images already loaded, and from cold caches).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TtfFontCache.h"

namespace {

// The asset root belongs to a shared instance and readLayout() points it at another directory, so
// each label benchmark sets it again before loading anything.
void useGameAssets() {
    engine::FileUtils::instance().setAssetRoot(TABBIX_ASSETS_FOR_BENCH);
}

// Being a template, it takes both label classes directly. The caller keeps ownership of `label`,
// which must not be null.
template <class Label>
void drawFrames(benchmark::State& state, Label* label, bool change) {
    engine::NullRenderer renderer;
    engine::AffineTransform at;
    int score = 0;
    for (auto _ : state) {
        // The score runs 5, 10, 15 and so on, so no frame repeats the text of the one before. With
        // `change` false the loop times draw() alone.
        if (change)
            label->setString(std::to_string(score += 5));
        label->draw(renderer, at, 255);
    }
    benchmark::DoNotOptimize(renderer.drawCount());
}

void BM_TtfScoreLabel(benchmark::State& state) {
    useGameAssets();
    // The RefPtr holds the label until the function returns, so the drain at the end cannot free
    // it while it is in use.
    engine::RefPtr<engine::LabelTTF> label = engine::LabelTTF::create("0", "DPCarved", 48);
    drawFrames(state, label.get(), state.range(0) != 0);
    // A plain counter, reported as it stands and not divided by the iterations.
    state.counters["renders"] = label->renderCount();
    engine::AutoreleasePool::instance().drain();
}
// Arg(1) changes the text on every frame and Arg(0) leaves it alone; the function reads the choice
// through state.range(0).
BENCHMARK(BM_TtfScoreLabel)->ArgName("changing")->Arg(1)->Arg(0);

void BM_BitmapScoreLabel(benchmark::State& state) {
    useGameAssets();
    engine::RefPtr<engine::LabelBMFont> label =
        engine::LabelBMFont::create("0", "fonts/tabbix_w.fnt");
    // Without this test a missing font would reach drawFrames() as a null label.
    if (!label) {
        state.SkipWithError("fonts/tabbix_w.fnt cannot be loaded");
        return;
    }
    drawFrames(state, label.get(), state.range(0) != 0);
    state.counters["layouts"] = label->layoutCount();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_BitmapScoreLabel)->ArgName("changing")->Arg(1)->Arg(0);

// 40 nodes of every kind the game's screens use, with the game's pictures and fonts.
std::string fortyNodeLayout() {
    std::string xml = "<layout class=\"Layer\" width=\"720\" height=\"1280\">\n";
    xml += "  <sprite image=\"ui_cat/menu_bg.png\" x=\"360\" y=\"640\" z=\"-1\"/>\n";
    // Each turn adds six elements: the row node and its ninepatch, sprite, bmlabel, label and
    // button. The rows sit at y = 1200, 1020, 840, 660, 480 and 300.
    for (int i = 0; i < 6; ++i) {
        std::string y = std::to_string(1200 - i * 180);
        xml += "  <node name=\"row" + std::to_string(i) + "\" x=\"0\" y=\"" + y + "\">\n";
        xml +=
            "    <ninepatch image=\"ui_cat/hud_frame.png\" insets=\"34,30,34,30\" x=\"360\""
            " width=\"600\" height=\"64\"/>\n";
        xml += "    <sprite name=\"sp_icon" + std::to_string(i) +
               "\" image=\"ui_cat/icon_coin.png\" x=\"80\"/>\n";
        xml += "    <bmlabel name=\"bmf_n" + std::to_string(i) +
               "\" font=\"fonts/tabbix_w.fnt\" text=\"1200\" x=\"300\"/>\n";
        xml += "    <label name=\"ttf_t" + std::to_string(i) +
               "\" font=\"Arial\" size=\"24\" text=\"Row text\" x=\"500\"/>\n";
        xml += "    <button name=\"btn_" + std::to_string(i) +
               "\" image=\"ui_cat/btn_blue.png\" pressed=\"ui_cat/btn_blue_pressed.png\""
               " insets=\"40,30,40,40\" width=\"160\" height=\"80\" title=\"Go\" font=\"DPCarved\""
               " fontSize=\"30\" selector=\"on_go\" x=\"640\"/>\n";
        xml += "  </node>\n";
    }
    xml +=
        "  <label name=\"ttf_tip\" font=\"Arial\" size=\"28\" text=\"Tip\" x=\"360\" y=\"80\"/>\n";
    xml +=
        "  <bmlabel name=\"bmf_score\" font=\"fonts/tabbix_w.fnt\" text=\"0\" x=\"360\""
        " y=\"40\"/>\n";
    xml += "  <sprite name=\"sp_a\" image=\"ui_cat/icon_trophy.png\" x=\"40\" y=\"40\"/>\n";
    xml += "</layout>\n";
    return xml;  // 1 + 6 * 6 + 3 = 40 nodes under the root
}

// The node itself is not counted. A root with two children, one of which has three leaves, gives
// (1 + 0) + (1 + 3) = 5.
int countDescendants(const engine::Node* node) {
    int n = 0;
    for (const engine::Node* child : node->getChildren())
        n += 1 + countDescendants(child);
    return n;
}

// An asset root holding the game's pictures and fonts (linked) and layouts/Forty.xml.
void useFortyNodeAssets() {
    namespace fs = std::filesystem;
    // The static initialiser builds the directory once per process, and later calls reuse the
    // path. Leftovers of an earlier run are removed first because create_symlink() fails on an
    // existing name; remove_all() deletes the links themselves and does not follow them into the
    // game's assets.
    static const std::string root = [] {
        fs::path dir = fs::temp_directory_path() / "tabbix-ui-bench";
        fs::remove_all(dir);
        fs::create_directories(dir / "layouts");
        for (const char* folder : {"ui_cat", "fonts"})
            fs::create_symlink(fs::path(TABBIX_ASSETS_FOR_BENCH) / folder, dir / folder);
        // The temporary stream closes at the end of this statement, so the file is completely
        // written before a reader opens it.
        std::ofstream(dir / "layouts" / "Forty.xml") << fortyNodeLayout();
        return dir.string();
    }();
    // Outside the initialiser, so it also takes effect on later calls, after another benchmark has
    // changed the root.
    engine::FileUtils::instance().setAssetRoot(root);
}

void readLayout(benchmark::State& state, bool cold) {
    useFortyNodeAssets();
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultLibrary();
    engine::LayoutReader reader(library);
    int children = 0;
    for (auto _ : state) {
        // The clock stands still while the caches are emptied. The pool is drained first, so
        // objects waiting in it have let go of what they hold by then.
        if (cold) {
            state.PauseTiming();
            engine::AutoreleasePool::instance().drain();
            engine::TextureCache::instance().removeAll();
            engine::BMFont::clearCache();
            engine::resetTtfFonts();
            state.ResumeTiming();
        }
        engine::Node* root = reader.readNodeGraphFromFile("Forty");
        // Counted before the drain below, since nothing here retains the tree. A null root counts
        // as 0.
        children = root ? countDescendants(root) : 0;
        // Paused so that tearing the tree down is not charged to the reading, and drained every
        // time so that trees do not pile up.
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["treeNodes"] = children;  // the 40 elements plus the buttons' parts
}

void BM_Layout40NodesWarm(benchmark::State& state) {
    readLayout(state, false);
}
BENCHMARK(BM_Layout40NodesWarm)->Unit(benchmark::kMicrosecond);

void BM_Layout40NodesCold(benchmark::State& state) {
    readLayout(state, true);
}
BENCHMARK(BM_Layout40NodesCold)->Unit(benchmark::kMicrosecond);

}  // namespace
