// SPDX-License-Identifier: MIT
// A damaged or missing font or particle file gives null and exactly one log line naming the
// file and the fault; a text label with no font file at all draws nothing and says so once.

#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ParticleSystem.h"
#include "ui_support.h"

namespace {

class DamagedAssetsTest : public uitest::UiTest {};

TEST_F(DamagedAssetsTest, NullAndOneLineNamingTheFileAndFault) {
    // Only files written below exist under this root, so the "not found" rows cannot be satisfied
    // by a real asset.
    useScratchAssets();
    // The atlas image exists for the rows that name it, leaving the missing 'common' line as the
    // fault in nocommon.fnt.
    writePng("fonts/ok.png", 4, 4, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
    const std::string page = "page id=0 file=\"ok.png\"\n";
    const std::string glyph =
        "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4\n";
    struct Case {
        const char* file;
        std::string content;  // empty: the file is not written
        const char* fault;
    } cases[] = {
        {"fonts/none.fnt", "", "fonts/none.fnt: file not found"},
        {"fonts/nocommon.fnt", page + glyph, "fonts/nocommon.fnt: malformed: no 'common' line"},
        {"fonts/badchar.fnt", "common lineHeight=8\n" + page + "char id=65 x=zz\n",
         "fonts/badchar.fnt: malformed: line 3: 'char' with a missing or bad field"},
        {"fonts/noatlas.fnt", "common lineHeight=8\npage id=0 file=\"gone.png\"\n" + glyph,
         "fonts/noatlas.fnt: atlas image fonts/gone.png not found"},
        {"none.plist", "", "none.plist: file not found"},
        {"cut.plist", "<particles life=\"1\"", "cut.plist: malformed: not XML"},
        {"other.plist", "<emitter/>",
         "other.plist: malformed: the root element is not <particles>"},
        {"bad.plist", "<particles life=\"long\"/>", "bad.plist: malformed: bad value of 'life'"},
        {"huge.plist", "<particles maxParticles=\"99999999\"/>",
         "huge.plist: malformed: bad value of 'maxParticles'"},
    };
    for (const Case& c : cases) {
        if (!c.content.empty())
            writeAsset(c.file, c.content);
        // Cleared for each row, so the size checked below counts this load only.
        m_log.clear();
        std::string file = c.file;
        // The extension picks the loader: "fonts/none.fnt" has 14 characters and is compared from
        // index 10. The length test comes first because size() - 4 would wrap around for a shorter
        // name.
        bool isFont = file.size() > 4 && file.compare(file.size() - 4, 4, ".fnt") == 0;
        if (isFont)
            EXPECT_EQ(engine::LabelBMFont::create("A", c.file), nullptr) << c.file;
        else
            EXPECT_EQ(engine::ParticleSystem::create(c.file), nullptr) << c.file;
        // A fatal check, since m_log[0] is read next and must exist. A failure here also ends the
        // remaining rows.
        ASSERT_EQ(m_log.size(), 1u) << c.file;
        EXPECT_NE(m_log[0].find(c.fault), std::string::npos) << m_log[0];
    }
}

TEST_F(DamagedAssetsTest, ATextLabelWithoutAnyFontDrawsNothing) {
    useScratchAssets();  // no fonts/fonts.xml and no font files at all
    m_log.clear();
    engine::LabelTTF* label = engine::LabelTTF::create("Hello", "Arial", 24);
    // Unlike a bitmap label with a bad font, a text label is still created.
    ASSERT_NE(label, nullptr);
    label->setPosition(360, 640);
    m_scene->addChild(label);
    uitest::Canvas canvas;
    canvas.draw(m_scene);
    // The second draw shows that the complaint is not repeated for each frame.
    canvas.draw(m_scene);
    EXPECT_EQ(canvas.renderer().drawCount(), 0);
    EXPECT_EQ(label->renderCount(), 0);
    EXPECT_EQ(logLinesWith("fonts/fonts.xml is missing"), 1);
    EXPECT_EQ(logLinesWith("no font file can be opened for font 'Arial'"), 1);
    // The two messages matched above are the whole log.
    EXPECT_EQ(m_log.size(), 2u);
}

}  // namespace
