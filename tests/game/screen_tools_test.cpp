// The tool buttons of the game screen: a tool in stock or 5 coins arms it, else the coin
// offer opens; a second tap disarms without charge.

#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using Handler = void (TabbixLayer::*)(engine::Ref*, engine::ControlEvent);

struct ToolCase {
    const char* tool;
    Handler handler;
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
        m_screen->getBoard()->setInitialState(new GameRunningState(m_screen->getBoard()));
    }

    void Tap(Handler handler) {
        (m_screen->*handler)(nullptr, engine::ControlEvent::TouchUpInside);
    }
};

TEST_P(ToolTest, FiveCoinsWithoutStockArmTheToolFourOpenTheCoinOffer) {
    const ToolCase& c = GetParam();
    Record()->setCurMoney(c.coins);
    Tap(c.handler);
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
    ::testing::Values(ToolCase{"hammer", &TabbixLayer::OnUsebreak, 5, kStatusHammer, 5, false},
                      ToolCase{"hammer", &TabbixLayer::OnUsebreak, 4, kStatusRunning, 4, true},
                      ToolCase{"colour", &TabbixLayer::OnUsechange, 5, kStatusChangeColor, 5,
                               false},
                      ToolCase{"colour", &TabbixLayer::OnUsechange, 4, kStatusRunning, 4, true},
                      ToolCase{"reset", &TabbixLayer::OnUsenell, 5, kStatusReset, 0, false},
                      ToolCase{"reset", &TabbixLayer::OnUsenell, 4, kStatusRunning, 4, true}),
    [](const ::testing::TestParamInfo<ToolCase>& info) {
        return std::string(info.param.tool) + std::to_string(info.param.coins);
    });

using DisarmTest = ToolTest;

TEST_F(DisarmTest, SecondTapDisarmsWithoutChargeAndOtherToolsWaitMeanwhile) {
    Record()->setHammerCount(1);
    Record()->setChangeColorCount(1);
    Tap(&TabbixLayer::OnUsebreak);
    ASSERT_EQ(m_screen->getBoard()->getStatus(), kStatusHammer);
    Tap(&TabbixLayer::OnUsechange);  // another tool while the hammer is armed: nothing
    EXPECT_EQ(m_screen->getBoard()->getStatus(), kStatusHammer);
    Tap(&TabbixLayer::OnUsebreak);
    EXPECT_EQ(m_screen->getBoard()->getStatus(), kStatusRunning);
    EXPECT_EQ(Record()->getHammerCount(), 1);
    EXPECT_EQ(Record()->getChangeColorCount(), 1);
}

}  // namespace
}  // namespace screen_test
