// SPDX-License-Identifier: MIT
// Screens opened by the names the launch registers.

#include "Interface/Center/CenterLayer.h"
#include "ScreenRegistry.h"
#include "screen_fixture.h"

namespace screen_test {
namespace {

using RegistryTest = ScreenTest;

// Opens a screen by its registered name and checks that the node returned is the one in the
// running scene under the given tag and z-order, then that an unknown name leaves only a log line.
TEST_F(RegistryTest, ARegisteredNameOpensItsScreenAndAnUnknownOneIsLoggedAndOpensNothing) {
    engine::Node* menu = OpenScreen("CenterLayer", "CenterLayer", 1, kTagCenterLayer);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Child<CenterLayer>(kTagCenterLayer), menu);
    EXPECT_EQ(menu->getZOrder(), 1);

    // Counted after the menu is in, so any difference later comes from the failed call.
    const size_t children = Scene()->getChildrenCount();
    EXPECT_EQ(OpenScreen("NoSuchLayer", "CenterLayer", 1, 77), nullptr);
    EXPECT_TRUE(m_world.Logged("no screen registered under \"NoSuchLayer\""));
    EXPECT_EQ(Scene()->getChildrenCount(), children);
}

}  // namespace
}  // namespace screen_test
