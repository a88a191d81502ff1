// SPDX-License-Identifier: MIT
// Text labels render their texture only when something changed and draw it tinted; bitmap
// labels lay glyphs out from the font's metrics (offsets, advances, kerning, wrapping) and
// draw them where the metrics say; a nine-patch keeps its corners and stretches the rest.

#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui_support.h"

namespace {

using engine::Size;
using engine::Vec2;
using uitest::sameColour;

class LabelTest : public uitest::UiTest {};

TEST_F(LabelTest, TextLabelRendersOnlyAfterAChange) {
    engine::LabelTTF* label = engine::LabelTTF::create("Score 0", "Arial", 32);
    m_scene->addChild(label);
    uitest::Canvas canvas;
    canvas.draw(label);
    canvas.draw(label);
    EXPECT_EQ(label->renderCount(), 1);
    label->setString("Score 0");
    canvas.draw(label);
    EXPECT_EQ(label->renderCount(), 1);

    // Several changes between two frames cost one render, at the next draw.
    float oneDigit = label->getContentSize().width;
    label->setString("Score 10");
    label->setString("Score 100");
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_GT(label->getContentSize().width, oneDigit) << "the size is known before drawing";
    canvas.draw(label);
    EXPECT_EQ(label->renderCount(), 2);
    label->setFontSize(40);
    canvas.draw(label);
    EXPECT_EQ(label->renderCount(), 3);
}

TEST_F(LabelTest, TextLabelFontNamesMapToBundledFonts) {
    struct Case {
        const char* font;
        int logLines;
    } cases[] = {
        {"Arial", 0}, {"DPCarved", 0}, {"", 0}, {"fonts/DejaVuSans.ttf", 0}, {"NoSuchFont", 1}};
    for (const Case& c : cases) {
        m_log.clear();
        for (int i = 0; i < 2; ++i) {  // the second label of a font logs nothing new
            engine::LabelTTF* label = engine::LabelTTF::create("Abc", c.font, 24);
            EXPECT_GT(label->getContentSize().width, 0.f) << c.font;
        }
        EXPECT_EQ(int(m_log.size()), c.logLines) << c.font;
    }
    EXPECT_EQ(logLinesWith("unknown font 'NoSuchFont'"), 1);
}

TEST_F(LabelTest, HugeFontSizesAndTextSurfacesAreBoundedWithALogLine) {
    // A size past the design area's height draws at that height (30720 once took 2 GB).
    m_log.clear();
    engine::LabelTTF* big = engine::LabelTTF::create("Wg", "Arial", 30720.f);
    m_scene->addChild(big);
    EXPECT_EQ(big->getFontSize(), 1280.f);
    EXPECT_LT(big->getContentSize().height, 2.f * 1280.f);
    big->setFontSize(1e30f);
    EXPECT_EQ(big->getFontSize(), 1280.f);
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_NE(m_log[0].find("font size 30720"), std::string::npos) << m_log[0];

    // A text whose surface would be many design areas is not drawn, and says so.
    m_log.clear();
    const struct {
        std::string text;
        Size box;
        bool drawn;
    } rows[] = {
        {std::string(50, 'W'), Size(), true},
        {std::string(20000, 'W'), Size(), false},
        {std::string(20000, 'W'), Size(600.f, 0.f), false},
        {std::string(5000, '\n'), Size(600.f, 0.f), false},
        {"a few words in a box", Size(600.f, 0.f), true},
    };
    uitest::Canvas canvas;
    for (const auto& row : rows) {
        m_log.clear();
        engine::LabelTTF* label = engine::LabelTTF::create(row.text, "Arial", 200.f, row.box);
        m_scene->addChild(label);
        canvas.draw(label);
        EXPECT_EQ(label->renderCount(), row.drawn ? 1 : 0) << row.text.size();
        EXPECT_EQ(m_log.size(), row.drawn ? 0u : 1u) << row.text.size();
    }
}

TEST_F(LabelTest, ABoxWrapsTheTextAtItsWidth) {
    const std::string text = "one two three four five six";
    float lineHeight = engine::LabelTTF::create("one", "Arial", 24)->getContentSize().height;
    engine::LabelTTF* free = engine::LabelTTF::create(text, "Arial", 24, Size(120, 0));
    EXPECT_EQ(free->getContentSize().width, 120.f);
    EXPECT_GE(free->getContentSize().height, 3 * lineHeight);
    engine::LabelTTF* boxed = engine::LabelTTF::create(text, "Arial", 24, Size(120, 30));
    EXPECT_EQ(boxed->getContentSize(), Size(120, 30));
}

TEST_F(LabelTest, TextLabelPixelsAreTintedInsideItsBoxOnly) {
    // A full block fills the glyph box, so the label's middle is certainly inked.
    engine::LabelTTF* label = engine::LabelTTF::create("\u2588\u2588", "Arial", 40);
    label->setColor(engine::Color3B(255, 0, 0));
    label->setPosition(360, 640);
    m_scene->addChild(label);
    uitest::Canvas canvas;
    canvas.draw(m_scene);
    Size size = label->getContentSize();
    ASSERT_GT(size.width, 20.f);
    EXPECT_TRUE(sameColour(canvas.at(360, 640), 255, 0, 0));
    EXPECT_TRUE(sameColour(canvas.at(360 + int(size.width / 2) + 3, 640), 0, 0, 0));
    EXPECT_TRUE(sameColour(canvas.at(360, 640 + int(size.height / 2) + 3), 0, 0, 0));
}

class BitmapLabelTest : public uitest::UiTest {
protected:
    // Two white glyphs in a small atlas: A (10 x 12) and B (8 x 12), with a kerning pair.
    void SetUp() override {
        UiTest::SetUp();
        useScratchAssets();
        writePng("fonts/t.png", 32, 16, [](int x, int y) {
            bool ink = y < 12 && (x < 10 || (x >= 12 && x < 20));
            return ink ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 0};
        });
        writeAsset("fonts/t.fnt",
                   "info face=\"T\" size=12\n"
                   "common lineHeight=16 base=12 scaleW=32 scaleH=16 pages=1\n"
                   "page id=0 file=\"t.png\"\n"
                   "chars count=3\n"
                   "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
                   "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12\n"
                   "char id=66 x=12 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10\n"
                   "kerning first=65 second=66 amount=-2\n");
    }
};

TEST_F(BitmapLabelTest, GlyphsSitWhereTheMetricsSay) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("AB", "fonts/t.fnt");
    ASSERT_NE(label, nullptr);
    // A ends at 1 + 10; the pen goes 12, less 2 of kerning, then B's 10.
    EXPECT_EQ(label->getContentSize(), Size(20, 16));
    label->setAnchorPoint(Vec2());
    label->setPosition(100, 200);
    label->setColor(engine::Color3B(0, 255, 0));
    m_scene->addChild(label);
    uitest::Canvas canvas;
    canvas.draw(m_scene);
    // A covers x 101..110 and y 202..213 (16 - 2 - 12 above the bottom); B starts at 110.
    EXPECT_TRUE(sameColour(canvas.at(105, 207), 0, 255, 0));
    EXPECT_TRUE(sameColour(canvas.at(115, 207), 0, 255, 0));
    EXPECT_TRUE(sameColour(canvas.at(100, 207), 0, 0, 0));
    EXPECT_TRUE(sameColour(canvas.at(118, 207), 0, 0, 0));
    EXPECT_TRUE(sameColour(canvas.at(105, 201), 0, 0, 0));
    EXPECT_TRUE(sameColour(canvas.at(105, 214), 0, 0, 0));
    EXPECT_EQ(canvas.renderer().drawCount(), 2);
}

TEST_F(BitmapLabelTest, LinesWrapAtSpacesToTheLineWidth) {
    struct Case {
        const char* text;
        float lineWidth;
        Size size;
    } cases[] = {
        {"AB AB AB", 0, {72, 16}},   // one line: 20 + 6 + 20 + 6 + 20
        {"AB AB AB", 50, {46, 32}},  // "AB AB" fits in 50, then "AB"
        {"AB AB AB", 45, {20, 48}},  // every word alone
        {"AB\nB", 0, {20, 32}},     {"", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::LabelBMFont* label =
            engine::LabelBMFont::create(c.text, "fonts/t.fnt", c.lineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text << " / " << c.lineWidth;
    }
}

TEST_F(BitmapLabelTest, LayoutIsRecomputedOnlyOnAChange) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("A", "fonts/t.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->layoutCount(), 1);
    label->setString("A");
    label->setWidth(0);
    label->setAlignment(engine::TextAlignment::Left);
    EXPECT_EQ(label->layoutCount(), 1);
    label->setString("AB");
    label->setAlignment(engine::TextAlignment::Right);
    EXPECT_EQ(label->layoutCount(), 3);
}

TEST_F(LabelTest, NinePatchCornersKeepTheirSize) {
    // 30 x 30: green corners, red edges and a blue centre, each part 10 pixels.
    useScratchAssets();
    writePng("patch.png", 30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY)
            return SDL_Color{0, 255, 0, 255};
        if (edgeX || edgeY)
            return SDL_Color{255, 0, 0, 255};
        return SDL_Color{0, 0, 255, 255};
    });
    engine::Scale9Sprite* patch = engine::Scale9Sprite::create("patch.png", {10, 10, 10, 10});
    ASSERT_NE(patch, nullptr);
    patch->setAnchorPoint(Vec2());
    patch->setPosition(100, 100);
    patch->setContentSize(Size(100, 60));
    m_scene->addChild(patch);
    uitest::Canvas canvas;
    canvas.draw(m_scene);
    EXPECT_EQ(canvas.renderer().drawCount(), 9);
    struct Probe {
        int x, y, r, g, b;
    } probes[] = {
        {102, 102, 0, 255, 0}, {108, 108, 0, 255, 0},  // bottom-left corner, unscaled
        {112, 104, 255, 0, 0}, {188, 104, 255, 0, 0},  // bottom edge, stretched
        {192, 104, 0, 255, 0}, {197, 157, 0, 255, 0},  // right corners
        {104, 130, 255, 0, 0}, {150, 157, 255, 0, 0},  // left and top edges
        {150, 130, 0, 0, 255}, {112, 112, 0, 0, 255},  // centre
        {150, 162, 0, 0, 0},   {203, 130, 0, 0, 0},    // outside
    };
    for (const Probe& p : probes) {
        SDL_Color c = canvas.at(p.x, p.y);
        EXPECT_TRUE(sameColour(c, p.r, p.g, p.b)) << "(" << p.x << ", " << p.y << ") is "
                                                  << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

}  // namespace
