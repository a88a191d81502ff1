// SPDX-License-Identifier: MIT
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core_fixture.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutImages.h"
#include "engine/platform/ExecutablePath.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace {

using coretest::CoreTest;

// An asset root of its own: a 40 x 20 image and sheet descriptions, good and bad.
class FilesTest : public CoreTest {
protected:
    // Builds the folder first and makes it the asset root last. The files are written straight to
    // disk, so nothing here depends on the root being set.
    void SetUp() override {
        CoreTest::SetUp();
        // The root belongs to a shared instance that outlives the test, so TearDown() has to put
        // this one back.
        m_previousRoot = FileUtils::instance().getAssetRoot();
        // A folder of this process's own: CTest runs the cases of this file side by side.
        std::string pattern = ::testing::TempDir() + "core_files_assets_XXXXXX";
        // mkdtemp() replaces the X's in the string itself, so `pattern` holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        // Alpha 255 throughout: the texture test expects this image to be reported as opaque.
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 10, 10, 255));
        ASSERT_EQ(IMG_SavePNG(image, (m_root + "/sheet.png").c_str()), 0);
        SDL_FreeSurface(image);
        write("sheet.plist",
              "<spritesheet image=\"sheet.png\">\n"
              "  <frame name=\"a.png\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>\n"
              "  <frame name=\"b.png\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>\n"
              "</spritesheet>\n");
        // The frame spans x 30 to 50, but the image is only 40 wide.
        write("outside.plist",
              "<spritesheet><frame name=\"c.png\" x=\"30\" y=\"0\" w=\"20\" "
              "h=\"20\"/></spritesheet>");
        // Cut off in the middle of an attribute, so it cannot be parsed as XML.
        write("broken.plist", "<spritesheet><frame name=");
        FileUtils::instance().setAssetRoot(m_root);
    }
    void TearDown() override {
        FileUtils::instance().setAssetRoot(m_previousRoot);
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be deleted
        // doesn't keep the base class from being torn down.
        std::filesystem::remove_all(m_root, ignored);
        CoreTest::TearDown();
    }
    // Writes a file below the test's root. The stream is a temporary, so the file is flushed and
    // closed by the end of the statement and can be read at once. A folder in `name` must exist
    // already.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_root + "/" + name) << text;
    }

    std::string m_root;
    std::string m_previousRoot;
};

TEST_F(FilesTest, PathsLeavingTheRootAreRefusedWithALogLine) {
    std::string out;
    // Climbing out directly, an absolute path, a path that starts inside and then climbs above the
    // root, and the bare parent folder.
    for (const char* path : {"../x", "/etc/passwd", "a/../../b", ".."}) {
        SCOPED_TRACE(path);
        clearLog();
        EXPECT_EQ(FileUtils::instance().fullPathFor(path), "");
        EXPECT_FALSE(FileUtils::instance().readAsset(path, out));
        // One line from each of the two calls above. The count is asserted because the next line
        // indexes the first entry.
        ASSERT_EQ(logLines().size(), 2u);
        EXPECT_NE(logLines()[0].find(path), std::string::npos);
    }
    EXPECT_TRUE(FileUtils::instance().readAsset("sheet.plist", out));
    EXPECT_NE(out.find("b.png"), std::string::npos);
    EXPECT_NE(FileUtils::instance().fullPathFor("a/..b/c.png"), "");  // ".." only as a whole part
}

TEST_F(FilesTest, AssetRootComesFromTheEnvironmentFirst) {
    const char* previous = std::getenv("TABBIX_ASSETS");
    // Copied, because the pointer from getenv() may no longer be valid once the variable is
    // changed.
    std::string saved = previous ? previous : "";
    setenv("TABBIX_ASSETS", m_root.c_str(), 1);
    // The program path leads nowhere, so the answer can only come from the variable.
    EXPECT_EQ(FileUtils::findAssetRoot("/nowhere/bin/tabbix"), m_root);
    unsetenv("TABBIX_ASSETS");
    // The expected path goes through "bin/..", which the file system resolves only if bin exists.
    mkdir((m_root + "/bin").c_str(), 0755);
    mkdir((m_root + "/Resources").c_str(), 0755);
    EXPECT_EQ(FileUtils::findAssetRoot(m_root + "/bin/tabbix"), m_root + "/bin/../Resources");
    // If the variable wasn't set before, the unsetenv() above has already restored that state.
    if (previous)
        setenv("TABBIX_ASSETS", saved.c_str(), 1);
}

TEST_F(FilesTest, AnInstalledProgramFindsShareTabbixBeforeAnyResourcesFolder) {
    const char* previous = std::getenv("TABBIX_ASSETS");
    std::string saved = previous ? previous : "";
    unsetenv("TABBIX_ASSETS");
    // An installed tree may also hold a Resources folder of some other program's: the
    // installed assets come first, from the program in games/ or in bin/ alike.
    for (const char* folder : {"/games", "/bin", "/share", "/share/tabbix", "/Resources"})
        mkdir((m_root + folder).c_str(), 0755);
    // A second decoy, inside the program's own folder for the bin case, next to the one at the top
    // of the tree.
    mkdir((m_root + "/bin/Resources").c_str(), 0755);
    for (const char* program : {"/games/tabbix", "/bin/tabbix"}) {
        SCOPED_TRACE(program);
        // The folder part of the program's path: "/games/tabbix" gives "/games", so the expected
        // root is "/games/../share/tabbix" below the test folder.
        std::string bin = std::string(program).substr(0, std::string(program).rfind('/'));
        EXPECT_EQ(FileUtils::findAssetRoot(m_root + program), m_root + bin + "/../share/tabbix");
    }
    if (previous)
        setenv("TABBIX_ASSETS", saved.c_str(), 1);
}

TEST_F(FilesTest, ProgramStartedByNameIsFoundOnPathAsAShellWould) {
    // /folder/tabbix is a directory with the program's name. It has execute permission, so a
    // search that checked only the permission would take it for the program.
    for (const char* folder : {"/plain", "/folder", "/folder/tabbix", "/runnable"})
        mkdir((m_root + folder).c_str(), 0755);
    write("plain/tabbix", "not executable");
    write("runnable/tabbix", "#!/bin/sh\n");
    chmod((m_root + "/runnable/tabbix").c_str(), 0755);
    const std::string plain = m_root + "/plain", folder = m_root + "/folder";
    const std::string runnable = m_root + "/runnable";
    // The search skips the plain file and the directory and takes the executable, even in last
    // place. A name with a slash is not searched for, and a name that isn't found, or is empty,
    // comes back unchanged.
    const struct {
        std::string name, folders, expected;
    } rows[] = {
        {"tabbix", plain + ":" + folder + ":" + runnable, runnable + "/tabbix"},
        {"tabbix", plain + ":" + folder, "tabbix"},
        {"./tabbix", runnable, "./tabbix"},
        {"/usr/games/tabbix", runnable, "/usr/games/tabbix"},
        {"", runnable, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + " in " + row.folders);
        EXPECT_EQ(findOnPath(row.name, row.folders), row.expected);
    }
    // No program has this name, so the absolute path must come from somewhere other than a search
    // for it.
    std::string self = executablePath("no-such-name");
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self[0], '/');
    EXPECT_EQ(access(self.c_str(), X_OK), 0);
}

TEST_F(FilesTest, TexturesAreSharedAndMissingImagesGiveNull) {
    Texture* texture = TextureCache::instance().addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    // The same pointer, not an equal texture: the second request is answered from the cache.
    EXPECT_EQ(TextureCache::instance().addImage("sheet.png"), texture);
    EXPECT_TRUE(texture->isOpaque());
    EXPECT_EQ(texture->getContentSize(), Size(40.f, 20.f));

    clearLog();
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("missing.png"), std::string::npos);
}

TEST_F(FilesTest, PrefetchedImagesAreTheImagesLoadedWhenAskedFor) {
    // A translucent image in another format than the texture's, so that decoding converts.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            SDL_Rect pixel{x, y, 1, 1};
            // Each pixel has its own value, so a shifted or transposed read shows up. The largest
            // components are 180, 200 and 160, all within a byte.
            SDL_FillRect(image, &pixel, SDL_MapRGBA(image->format, 30 * x, 50 * y, 90, 40 * y));
        }
    ASSERT_EQ(IMG_SavePNG(image, (m_root + "/glass.png").c_str()), 0);
    SDL_FreeSurface(image);
    mkdir((m_root + "/layouts").c_str(), 0755);
    mkdir((m_root + "/fonts").c_str(), 0755);
    // The page names its image relative to the font's own folder, so "digits.png" has to be listed
    // as "fonts/digits.png".
    write("fonts/digits.fnt",
          "common lineHeight=10 base=8\npage id=0 file=\"digits.png\"\n"
          "char id=48 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 page=0\n");
    // glass.png is used twice and must be listed once. The title only resembles a file name and
    // must not be listed, while missing.png must be, as listing doesn't check that images exist.
    write("layouts/Menu.xml",
          "<layout class=\"Layer\"><sprite image=\"glass.png\"/>"
          "<button image=\"sheet.png\" pressed=\"glass.png\" disabled=\"missing.png\""
          " title=\"a.png.txt\"/><bmlabel font=\"fonts/digits.fnt\"/>"
          "<bmlabel font=\"fonts/absent.fnt\"/></layout>");
    const std::vector<std::string> named = layoutImageFiles("Menu");
    // A bitmap font's atlas too; a font that cannot be read names nothing, and no line is
    // logged before anything is loaded.
    EXPECT_EQ(named, (std::vector<std::string>{"glass.png", "sheet.png", "missing.png",
                                               "fonts/digits.png"}));
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(layoutImageFiles("Absent").empty());

    for (bool prefetched : {false, true}) {
        SCOPED_TRACE(prefetched ? "prefetched" : "loaded when asked for");
        // Without this the second round would get the textures of the first, and prefetching would
        // not be tested.
        TextureCache::instance().removeAll();
        clearLog();
        if (prefetched)
            TextureCache::instance().prefetch(named);
        Texture* glass = TextureCache::instance().addImage("glass.png");
        ASSERT_NE(glass, nullptr);
        SDL_Surface* pixels = glass->surface();
        // The check below reads pixels as whole 32-bit values, which is only meaningful in this
        // format.
        ASSERT_EQ(pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_FALSE(glass->isOpaque());
        // The pitch is in bytes and the pointer steps over 4-byte pixels, hence the division. This
        // is row 2, and column 3 of it was filled with 30 * 3, 50 * 2, 90 and alpha 40 * 2.
        const auto* row = static_cast<const uint32_t*>(pixels->pixels) + 2 * pixels->pitch / 4;
        EXPECT_EQ(row[3], 0x505a645au);  // alpha 80, red 90, green 100, blue 90
        EXPECT_EQ(TextureCache::instance().addImage("missing.png"), nullptr);
        // Counted since the log was cleared, so prefetching and asking together may report the
        // missing image only once.
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("missing.png"), std::string::npos);
    }
    // sheet.png was decoded and never asked for: freed with the cache.
    TextureCache::instance().removeAll();
}

TEST_F(FilesTest, SpriteSheetsGiveNamedFramesAndBadOnesOneLogLine) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(sprite, nullptr);
    // b.png is the right half of the 40-wide sheet.
    EXPECT_EQ(sprite->getTextureRect().origin.x, 20.f);
    EXPECT_EQ(sprite->getContentSize(), Size(20.f, 20.f));

    // A frame beyond the image, text that cannot be parsed and a file that isn't there: each is
    // refused with a single line naming the sheet.
    for (const char* sheet : {"outside.plist", "broken.plist", "absent.plist"}) {
        SCOPED_TRACE(sheet);
        clearLog();
        EXPECT_FALSE(cache.addSpriteFramesWithFile(sheet, "sheet.png"));
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(sheet), std::string::npos);
    }
    // The refused sheet must not leave its frame behind.
    EXPECT_EQ(cache.getSpriteFrameByName("c.png"), nullptr);
    clearLog();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("c.png"), nullptr);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(FilesTest, QueuedSheetsAreAddedOneACallOrAllWhenAFrameIsAskedFor) {
    write("other.plist",
          "<spritesheet><frame name=\"d.png\" x=\"0\" y=\"10\" w=\"5\" h=\"5\"/></spritesheet>");
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.removeAll();
    // The same queue is emptied in two ways: by a lookup, or one sheet at a time.
    for (bool askFirst : {false, true}) {
        SCOPED_TRACE(askFirst ? "a frame asked for first" : "one a call");
        cache.removeAll();
        clearLog();
        cache.queueSpriteFramesWithFile("broken.plist", "sheet.png");
        cache.queueSpriteFramesWithFile("sheet.plist", "sheet.png");
        cache.queueSpriteFramesWithFile("other.plist", "sheet.png");
        if (askFirst) {
            // Every queued sheet is added, the broken one with its log line.
            ASSERT_NE(cache.getSpriteFrameByName("d.png"), nullptr);
            EXPECT_NE(cache.getSpriteFrameByName("a.png"), nullptr);
            EXPECT_EQ(logLines().size(), 1u);
            // The lookup has emptied the queue, so nothing is left to add.
            EXPECT_FALSE(cache.addNextQueuedSheet());
            continue;
        }
        // The broken sheet is first in the queue. True means that a sheet was taken from it, not
        // that its frames were added.
        EXPECT_TRUE(cache.addNextQueuedSheet());
        EXPECT_EQ(logLines().size(), 1u);
        EXPECT_TRUE(cache.addNextQueuedSheet());
        // b.png is already there, so finding it must not load the rest: the next call still has
        // other.plist to add.
        EXPECT_NE(cache.getSpriteFrameByName("b.png"), nullptr);
        EXPECT_TRUE(cache.addNextQueuedSheet());
        EXPECT_FALSE(cache.addNextQueuedSheet());
        EXPECT_EQ(cache.getSpriteFrameByName("d.png")->getRect().origin.y, 10.f);
    }
    // Forgotten with the frames.
    cache.queueSpriteFramesWithFile("other.plist", "sheet.png");
    // The sheet is still waiting here. If the queue survived, the lookup below would load it and
    // find d.png.
    cache.removeAll();
    EXPECT_EQ(cache.getSpriteFrameByName("d.png"), nullptr);
}

}  // namespace
