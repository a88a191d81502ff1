// SPDX-License-Identifier: MIT
// The tool buttons of the game screen: a tool in stock or 5 coins arms it, else the coin
// offer opens; a second tap of a waiting tool disarms it without charge, other tools wait.

#include "Common/GameConstants.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

enum class Tool { Hammer, Colour, Reset };

struct ToolCase {
    const char* name;
    Tool tool;
    int coins;
    int statusAfter;
    int coinsAfter;
    bool offer;
};

class ToolScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        m_screen->getBoard()->setInitialState(
            std::make_unique<GameRunningState>(m_screen->getBoard()));
    }

    void Tap(Tool tool) {
        const auto tap = engine::ControlEvent::TouchUpInside;
        switch (tool) {
            case Tool::Hammer:
                m_screen->OnUsebreak(nullptr, tap);
                break;
            case Tool::Colour:
                m_screen->OnUsechange(nullptr, tap);
                break;
            case Tool::Reset:
                m_screen->OnUsenell(nullptr, tap);
                break;
        }
    }
};

class ToolTest : public ToolScreen, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolTest, FiveCoinsWithoutStockArmTheToolFourOpenTheCoinOffer) {
    const ToolCase& c = GetParam();
    Record()->setCurMoney(c.coins);
    Tap(c.tool);
    EXPECT_EQ(m_screen->getBoard()->getStatus(), c.statusAfter);
    EXPECT_EQ(Record()->getCurMoney(), c.coinsAfter);
    auto* offer = Child<CoinShowLayer>(kTagCoinShow);
    EXPECT_EQ(offer != nullptr, c.offer);
    if (offer) {
        EXPECT_EQ(offer->GetMode(), CoinShowLayer::kModeDefault);
        EXPECT_EQ(offer->GetOpener(), m_screen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coins, ToolTest,
    ::testing::Values(ToolCase{"hammer", Tool::Hammer, 5, kStatusHammer, 5, false},
                      ToolCase{"hammer", Tool::Hammer, 4, kStatusRunning, 4, true},
                      ToolCase{"colour", Tool::Colour, 5, kStatusChangeColor, 5, false},
                      ToolCase{"colour", Tool::Colour, 4, kStatusRunning, 4, true},
                      ToolCase{"reset", Tool::Reset, 5, kStatusReset, 0, false},
                      ToolCase{"reset", Tool::Reset, 4, kStatusRunning, 4, true}),
    [](const ::testing::TestParamInfo<ToolCase>& info) {
        return std::string(info.param.name) + std::to_string(info.param.coins);
    });

// A tool waiting for its cell: a second press of its own button puts it down (the palette's
// banner goes with the colour tool), a press of another tool's button does nothing.
// The shuffle waits for no cell, so while it is under way every tool button does nothing.
struct SecondPress {
    Tool armed, second;
    int statusAfter;
    int coinsAfter;  // of 5; the shuffle (none in stock) is paid as it starts
};

const SecondPress kSecondPresses[] = {
    {Tool::Hammer, Tool::Hammer, kStatusRunning, 5},
    {Tool::Hammer, Tool::Colour, kStatusHammer, 5},
    {Tool::Hammer, Tool::Reset, kStatusHammer, 5},
    {Tool::Colour, Tool::Colour, kStatusRunning, 5},
    {Tool::Colour, Tool::Hammer, kStatusChangeColor, 5},
    {Tool::Colour, Tool::Reset, kStatusChangeColor, 5},
    {Tool::Reset, Tool::Reset, kStatusReset, 0},
    {Tool::Reset, Tool::Hammer, kStatusReset, 0},
    {Tool::Reset, Tool::Colour, kStatusReset, 0},
};

class SecondPressTest : public ToolScreen, public ::testing::WithParamInterface<SecondPress> {};

TEST_P(SecondPressTest, PutsDownOnlyItsOwnWaitingToolAndChargesNothing) {
    const SecondPress& c = GetParam();
    Tabbix* board = m_screen->getBoard();
    Record()->setHammerCount(1);
    Record()->setChangeColorCount(1);
    Record()->setResetCount(0);
    Record()->setCurMoney(5);
    Tap(c.armed);
    ASSERT_FALSE(board->InPlainPlay());
    if (c.armed == Tool::Colour) {
        ASSERT_NE(m_screen->getChildByTag(kPaletteBannerTag), nullptr);
    }
    Tap(c.second);
    EXPECT_EQ(board->getStatus(), c.statusAfter);
    EXPECT_EQ(Record()->getHammerCount(), 1);
    EXPECT_EQ(Record()->getChangeColorCount(), 1);
    EXPECT_EQ(Record()->getCurMoney(), c.coinsAfter);
    if (c.armed == Tool::Colour) {
        EXPECT_EQ(m_screen->getChildByTag(kPaletteBannerTag) == nullptr,
                  c.statusAfter == kStatusRunning);
    }
}

std::string SecondPressName(const ::testing::TestParamInfo<SecondPress>& info) {
    static const char* const kNames[] = {"Hammer", "Colour", "Reset"};
    return std::string(kNames[int(info.param.armed)]) + "Then" + kNames[int(info.param.second)];
}

INSTANTIATE_TEST_SUITE_P(Tools, SecondPressTest, ::testing::ValuesIn(kSecondPresses),
                         SecondPressName);

}  // namespace
}  // namespace screen_test
