// The tool buttons of the game screen: a tool in stock or 5 coins arms it, else the coin
// offer opens; a second tap disarms without charge.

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

class ToolTest : public ScreenTest, public ::testing::WithParamInterface<ToolCase> {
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

using DisarmTest = ToolTest;

TEST_F(DisarmTest, SecondTapDisarmsWithoutChargeAndOtherToolsWaitMeanwhile) {
    Record()->setHammerCount(1);
    Record()->setChangeColorCount(1);
    Tap(Tool::Hammer);
    ASSERT_EQ(m_screen->getBoard()->getStatus(), kStatusHammer);
    Tap(Tool::Colour);  // another tool while the hammer is armed: nothing
    EXPECT_EQ(m_screen->getBoard()->getStatus(), kStatusHammer);
    Tap(Tool::Hammer);
    EXPECT_EQ(m_screen->getBoard()->getStatus(), kStatusRunning);
    EXPECT_EQ(Record()->getHammerCount(), 1);
    EXPECT_EQ(Record()->getChangeColorCount(), 1);
}

}  // namespace
}  // namespace screen_test
