// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/StringUtil.h"
#include "User/PStringData.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"

namespace {

// Feeds short XML texts to a PStringData and reads its tables back through the getters, covering
// odd rows, damaged text, weighted picks and the text helpers that go with them. Table tests build
// a local PStringData, so rows from one case cannot leak into the next. What is shared is global:
// the log sink, the asset root and the lrand48 generator. Tests that capture log lines put the old
// sink back before checking them, and the Gen tests reseed the generator so that a draw can be
// repeated.
std::string Data(const std::string& rows) {
    return "<data>" + rows + "</data>";
}

// Each case pairs a load step with a check step. The loop runs both on a new PStringData, and the
// case name is attached to any failure.
TEST(ConfigTables, EdgeCasesOfTheFiles) {
    const struct {
        const char* name;
        std::function<void(PStringData&)> load;
        std::function<void(PStringData&)> check;
    } cases[] = {
        {"a repeated key keeps the later text",
         [](PStringData& d) {
             // Both rows have key 5, so the second must replace the first and not be dropped as a
             // duplicate.
             d.LoadStringData(Data(R"(<Param Key="5" Name="one"/><Param Key="5" Name="two"/>)"));
         },
         [](PStringData& d) { EXPECT_EQ(d.GetData(5), "two"); }},
        {"a sibling not named Param is still a row",
         [](PStringData& d) {
             d.LoadStringData(Data(R"(<Param Key="1" Name="a"/><Other Key="2" Name="b"/>)"));
         },
         [](PStringData& d) { EXPECT_EQ(d.GetData(2), "b"); }},
        {"numbers truncate toward zero and a word reads 0",
         [](PStringData& d) {
             d.LoadStartType(
                 Data(R"(<Param ID="7.9" Weights="-2.5"/><Param ID="x" Weights="1"/>)"));
         },
         [](PStringData& d) {
             const auto& w = d.GetStartTypeWeights();
             ASSERT_EQ(w.size(), 2u);
             // 7.9 becomes 7 and -2.5 becomes -2, not the -3 that rounding down would give.
             EXPECT_EQ(w[0].ID, 7);
             EXPECT_EQ(w[0].Weights, -2);
             EXPECT_EQ(w[1].ID, 0);
         }},
        {"numbers past the int range are held at its ends",
         [](PStringData& d) {
             // Both values lie far outside the int range, where a plain conversion from floating
             // point is undefined in C++. A value that is not a number has no nearest end and
             // reads 0.
             d.LoadStartType(Data(R"(<Param ID="1e30" Weights="-1e30"/><Param ID="nan"/>)"));
         },
         [](PStringData& d) {
             const auto& w = d.GetStartTypeWeights();
             ASSERT_EQ(w.size(), 2u);
             EXPECT_EQ(w[0].ID, 2147483647);
             // Written as a subtraction because 2147483648 does not fit an int, so its negation
             // would not be an int constant.
             EXPECT_EQ(w[0].Weights, -2147483647 - 1);
             EXPECT_EQ(w[1].ID, 0);
         }},
        {"a missing attribute reads 0 or empty",
         [](PStringData& d) {
             d.LoadGiftInfo(R"(<coinitem><Param index="3" coin="gold"/></coinitem>)");
         },
         [](PStringData& d) {
             // The offer is found by its index attribute and not by its place in the file: it is
             // the first row, yet number 3 finds it and number 0 gives null.
             const _tagCoinItem* item = d.GetCoinItem(3);
             ASSERT_NE(item, nullptr);
             EXPECT_EQ(item->coin, "gold");
             EXPECT_EQ(item->num, "");
             EXPECT_EQ(item->dec, "");
             EXPECT_EQ(d.GetCoinItem(0), nullptr);
         }},
        {"giftinfo with only coinitem fills only the coin offers",
         [](PStringData& d) {
             // The adjacent raw strings join into one text with two offers. There is no giftinfo
             // section, so the lookups for the other lists must give null rather than fail.
             d.LoadGiftInfo(R"(<coinitem><Param index="0" coin="c" num="15" num1="+5" dec="hot"/>)"
                            R"(<Param index="1" coin="c2" num="35" num1="" dec=""/></coinitem>)");
         },
         [](PStringData& d) {
             EXPECT_EQ(d.GetCoinItemCount(), 2u);
             EXPECT_EQ(d.GetCoinItem(1)->num, "35");
             EXPECT_EQ(d.GetGiftInfo(0), nullptr);
             EXPECT_EQ(d.GetGiftItem(0), nullptr);
             EXPECT_EQ(d.GetShopItem(0), nullptr);
         }},
        {"gift packs: every top-level sibling after the first giftinfo",
         [](PStringData& d) {
             // The second pack's element is called pack, yet it is read like the first. Its two
             // rows also show that the entries of a pack stay in file order.
             d.LoadGiftData(R"(<giftinfo giftid="1"><Param itemconfid="200" num="2" index="0"/>)"
                            R"(</giftinfo><pack giftid="2"><Param itemconfid="300" num="50"/>)"
                            R"(<Param itemconfid="203" num="1"/></pack>)");
         },
         [](PStringData& d) {
             ASSERT_NE(d.GetShopGift(2), nullptr);
             EXPECT_EQ(d.GetShopGift(2)->items.size(), 2u);
             EXPECT_EQ(d.GetShopGift(2)->items[1].itemconfid, 203);
             EXPECT_EQ(d.GetShopGift(1)->items[0].num, 2);
             EXPECT_EQ(d.GetShopGift(3), nullptr);
         }},
        {"errors and logic values",
         [](PStringData& d) {
             // Both rows have ID 4 and the later description wins, as with the string keys.
             d.LoadErrorXml(
                 Data(R"(<Error ID="4" Name="n" Des="first"/><Error ID="4" Des="second"/>)"));
             d.LoadGameLogic(Data(R"(<Param name="speed" value="12.5"/>)"));
         },
         [](PStringData& d) {
             EXPECT_EQ(d.GetErrorDes(4), "second");
             EXPECT_EQ(d.GetErrorDes(5), "");
             // 12.5 is cut to 12, the same truncation as in the weight table.
             EXPECT_EQ(d.GetConfData("speed"), 12);
             // A null name must give 0 instead of being read as text.
             EXPECT_EQ(d.GetConfData(static_cast<const char*>(nullptr)), 0);
         }},
        {"text that is not XML leaves the table empty",
         [](PStringData& d) { d.LoadStartType("<data><Param ID=\"1\""); },
         [](PStringData& d) { EXPECT_TRUE(d.GetStartTypeWeights().empty()); }},
    };
    // The trace has to be set before the load, so that a failure inside either lambda names its
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PStringData data;
        c.load(data);
        c.check(data);
    }
}

// A load reports false when the text has no data section, whether another element stands in its
// place or the text is empty. With several rows, the last server address wins, so "b" replaces
// "a".
TEST(ConfigTables, SectionlessFilesStopTheLoad) {
    PStringData data;
    EXPECT_TRUE(data.LoadStringData(Data(R"(<Param Key="1" Name="hi"/>)")));
    EXPECT_FALSE(data.LoadConfXml(R"(<other><Param IP="1.2.3.4"/></other>)"));
    EXPECT_FALSE(data.LoadStringData(""));
    EXPECT_TRUE(data.LoadConfXml(Data(R"(<Param IP="a"/><Param IP="b"/>)")));
    EXPECT_EQ(data.GetServerAddress(), "b");
}

// Assets whose conf.xml has no "data": the texts load, everything after them stays empty.
TEST(ConfigTables, ConfWithoutDataLeavesTheLaterTablesEmpty) {
    // Read up front because the asset root is changed below and has to be put back for later
    // tests.
    const char* root = std::getenv("TABBIX_ASSETS");
    // mkdtemp writes the generated name into this buffer, so it must be a modifiable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/tabbix-conf-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // A failed assertion in here leaves only the lambda. The test itself goes on with the next
    // file.
    auto write = [&](const std::string& name, const std::string& text) {
        FILE* f = std::fopen((dir + "/xml/" + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    // The folder must exist before the first write, because fopen does not create missing
    // directories.
    std::filesystem::create_directories(dir + "/xml");
    write("stringdata.xml", Data(R"(<Param Key="170" Name="ID: "/>)"));
    // Well-formed XML without a data element. The files written after it hold valid rows, so empty
    // tables later can only mean that the load stopped here.
    write("conf.xml", "<config/>");
    write("starttype.xml", Data(R"(<Param ID="1" Weights="1"/>)"));
    write("giftinfo.xml", R"(<coinitem><Param index="0" coin="c"/></coinitem>)");

    auto& files = engine::FileUtils::instance();
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(dir);
    PStringData data;
    data.LoadConf();
    // The root is restored and the directory deleted before any check, so a failing check cannot
    // leave them behind. The root from the environment takes precedence over the earlier one.
    files.setAssetRoot(root ? root : previousRoot);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(data.GetData(170), "ID: ");
    EXPECT_TRUE(data.GetStartTypeWeights().empty());
    EXPECT_EQ(data.GetCoinItemCount(), 0u);
    EXPECT_TRUE(data.GetRotationPos().empty());
    // With no weights loaded, a pick gives -1 and not an ID.
    EXPECT_EQ(Gen(data.GetStartTypeWeights()), -1);
}

// The weights 3 and 1 add up to 4, so a draw modulo 4 decides: 0, 1 and 2 fall to ID 0, and 3
// falls to ID 7.
TEST(ConfigTables, GenPicksByWeight) {
    std::vector<_tagWeights> weights = {{0, 3}, {7, 1}};
    std::set<long> residues;
    // Tries seeds until all four remainders have appeared. The limit of 1000 keeps the loop
    // finite, and the check after it fails if a remainder was missed.
    for (long seed = 1; residues.size() < 4 && seed < 1000; ++seed) {
        srand48(seed);
        const long r = lrand48() % 4;
        residues.insert(r);
        // Seeding again with the same number makes Gen draw the very value that r was computed
        // from.
        srand48(seed);
        EXPECT_EQ(Gen(weights), r < 3 ? 0 : 7) << "r=" << r;
    }
    EXPECT_EQ(residues.size(), 4u);
}

// An empty list, a sum of zero and a negative sum (3 - 5 = -2) each give -1. The generator must
// not advance either, or later random results would shift.
TEST(ConfigTables, GenWithoutPositiveWeightsDrawsNothing) {
    std::vector<_tagWeights> empty;
    std::vector<_tagWeights> zero = {{1, 0}, {2, 0}};
    std::vector<_tagWeights> negative = {{1, 3}, {2, -5}};
    srand48(99);
    const long first = lrand48();
    // Rewinds the generator. If any of the three calls took a number, the last check would see a
    // later value than the first.
    srand48(99);
    EXPECT_EQ(Gen(empty), -1);
    EXPECT_EQ(Gen(zero), -1);
    EXPECT_EQ(Gen(negative), -1);
    EXPECT_EQ(lrand48(), first);
}

TEST(ConfigTables, RealFilesGiveACompleteRotationOrder) {
    const char* root = std::getenv("TABBIX_ASSETS");
    auto& files = engine::FileUtils::instance();
    if (root)
        files.setAssetRoot(root);
    // The test depends on real assets and is skipped, not failed, on a machine without them.
    if (!files.assetExists("xml/starttype1pos.xml"))
        GTEST_SKIP() << "no configuration files";
    PStringData data;
    data.LoadConf();
    EXPECT_TRUE(data.IsRotationComplete());
    // A complete order has 100 entries, as many as the cells of the ten by ten board.
    EXPECT_EQ(data.GetRotationPos().size(), 100u);
    EXPECT_FALSE(data.GetStartTypeWeights().empty());
}

// Two rows name the same cell, so the order cannot be complete. That is reported in one log line,
// and the rows are kept all the same.
TEST(ConfigTables, IncompleteRotationOrderIsLogged) {
    std::vector<std::string> lines;
    auto previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    PStringData data;
    data.LoadStartTypePos(Data(R"(<Param x="0" y="0"/><Param x="0" y="0"/>)"));
    // The sink refers to the local vector, so it must be replaced before that vector goes out of
    // scope. An assertion below may end the test early.
    engine::setLogSink(previous);
    EXPECT_FALSE(data.IsRotationComplete());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("rotation order"), std::string::npos);
    EXPECT_EQ(data.GetRotationPos()[1].row, 0);
}

// A stray UTF-8 lead byte at the very end once made the XML parser read past the text.
TEST(ConfigTables, ADamagedFileIsNamedInItsLogLine) {
    // Pairs a loader with the file name that its log line must begin with.
    struct Row {
        const char* file;
        std::function<void(PStringData&, const std::string&)> load;
    };
    const Row rows[] = {
        {"xml/stringdata.xml", [](PStringData& d, const std::string& x) { d.LoadStringData(x); }},
        {"xml/conf.xml", [](PStringData& d, const std::string& x) { d.LoadConfXml(x); }},
        {"xml/error.xml", [](PStringData& d, const std::string& x) { d.LoadErrorXml(x); }},
        {"xml/starttype.xml", [](PStringData& d, const std::string& x) { d.LoadStartType(x); }},
        {"xml/gamelogic.xml", [](PStringData& d, const std::string& x) { d.LoadGameLogic(x); }},
        {"xml/giftinfo.xml", [](PStringData& d, const std::string& x) { d.LoadGiftInfo(x); }},
        {"xml/giftdata.xml", [](PStringData& d, const std::string& x) { d.LoadGiftData(x); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::vector<std::string> lines;
        auto previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
        PStringData data;
        // The Param tag is never closed, so the text breaks off in the middle of an element and no
        // loader can parse it.
        row.load(data, "<data><Param Key=\"1\"");
        engine::setLogSink(previous);
        ASSERT_EQ(lines.size(), 1u);
        // rfind with start position 0 can match only at the beginning, so the result 0 means that
        // the line starts with the file name and the message.
        EXPECT_EQ(lines[0].rfind(std::string(row.file) + ": not well-formed XML", 0), 0u)
            << lines[0];
    }
}

// The XML before the last two bytes is complete and would load by itself. Those bytes begin a
// four-byte sequence that is cut short, so the whole text is refused and key 1 stays empty.
TEST(ConfigTables, TextThatIsNotUtf8IsRefusedWithOneLine) {
    std::vector<std::string> lines;
    auto previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    PStringData data;
    EXPECT_FALSE(data.LoadStringData(Data(R"(<Param Key="1" Name="hi"/>)") + "\xf0\x9f"));
    engine::setLogSink(previous);
    EXPECT_EQ(data.GetData(1), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not UTF-8"), std::string::npos) << lines[0];
}

// The refused texts cover a lead byte with nothing after it, an overlong form, a surrogate, a
// value above U+10FFFF, a byte that UTF-8 never uses, and a continuation byte without a lead.
TEST(Utf8, WellFormedTextOnly) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"plain", true},         {"caf\xc3\xa9", true},
        {"\xe2\x82\xac", true},  {"\xf0\x9f\x90\xb1", true},
        {"\xc3", false},         {"\xc0\xaf", false},
        {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false},
        {"\xff", false},         {"a\x80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::isValidUtf8(c.text), c.valid) << c.text;
}

TEST(StringUtil, NumbersAndFormats) {
    EXPECT_EQ(ConvertToStr(0), "0");
    EXPECT_EQ(ConvertToStr(-45), "-45");
    EXPECT_EQ(ConvertToStr(2147483647), "2147483647");
    EXPECT_EQ(FormatInts("level %d: %d", {3, 4500}), "level 3: 4500");
    // Only %d takes a number. Other conversions stay as text and use up no value, so 7 goes to the
    // later %d.
    EXPECT_EQ(FormatInts("%s and %d", {7}), "%s and 7");
    // The pair %% is passed over as a unit and kept as two characters, so the d behind it is not
    // taken for a placeholder.
    EXPECT_EQ(FormatInts("%%d %d", {5}), "%%d 5");
    EXPECT_EQ(FormatInts("100%", {1}), "100%");
    // A placeholder without a value left stays in the text.
    EXPECT_EQ(FormatInts("%d %d", {1}), "1 %d");
    // The limit counts characters of the result and may cut through a number: six letters leave
    // room for two digits.
    EXPECT_EQ(FormatInts("abcdef%d", {123456}, 8), "abcdef12");
    EXPECT_EQ(FormatInts("%d", {-2147483647 - 1}), "-2147483648");
    // Without an explicit limit the result ends at 31 characters.
    EXPECT_EQ(FormatInts(std::string(40, 'x'), {}).size(), 31u);
}

}  // namespace
