// SPDX-License-Identifier: MIT
// Buttons and picture menus take taps through the touch dispatcher by priority: a button at
// -1 is served before the layer under it, and a button that is disabled, touch-disabled or
// hidden leaves the tap to that layer.

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "ui_support.h"

namespace {

using engine::Vec2;

/// A layer under the buttons that claims (and counts) every touch that reaches it.
class CatchAllLayer : public engine::Layer {
public:
    static CatchAllLayer* create() {
        auto* layer = new CatchAllLayer();
        layer->init();
        // Priority 0 places the layer behind a button at -1, so a tap counted here is one the
        // button did not claim.
        layer->setTargetedTouch(0, true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Each test starts with the counting layer already in the running scene. A tap the button takes
// shows in m_clicks and one it leaves shows in m_layer->began, so the two counters together tell
// where a tap went.
class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_layer = CatchAllLayer::create();
        m_scene->addChild(m_layer);
    }
    // The button keeps its default touch priority here. A test that needs it served before the
    // layer must call setTouchPriority(-1) itself.
    engine::ControlButton* addButton(engine::Node* parent, Vec2 at) {
        auto* background = engine::Sprite::create("ui_cat/btn_blue.png");
        auto* button = engine::ControlButton::create(background, "Go", "Arial", 24.f);
        button->setPosition(at);
        button->addTargetWithActionForControlEvents(
            [this](engine::Ref*, engine::ControlEvent event) {
                EXPECT_EQ(event, engine::ControlEvent::TouchUpInside);
                ++m_clicks;
            },
            engine::ControlEvent::TouchUpInside);
        parent->addChild(button);
        return button;
    }
    CatchAllLayer* m_layer = nullptr;
    int m_clicks = 0;
};

TEST_F(ButtonTest, APriorityMinusOneButtonTakesTheTapUnlessItCannot) {
    // Each row switches off at most one condition, so a wrong count points at that condition
    // alone. The last row hides the parent and not the button, which checks that visibility is
    // taken from the ancestors too.
    struct Case {
        const char* what;
        bool enabled, touchEnabled, parentVisible;
        int clicks, layerTouches;
    } cases[] = {
        {"ready", true, true, true, 1, 0},
        {"disabled", false, true, true, 0, 1},
        {"touch-disabled", true, false, true, 0, 1},
        {"inside a hidden node", true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        engine::Node* holder = engine::Node::create();
        m_scene->addChild(holder, 1);
        engine::ControlButton* button = addButton(holder, Vec2(360, 640));
        button->setTouchPriority(-1);
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        holder->setVisible(c.parentVisible);
        // The rows share one fixture, so both counters restart here; otherwise the click of the
        // "ready" row would still be counted in the rows after it.
        m_clicks = 0;
        m_layer->began = 0;

        tap(Vec2(360, 640));
        EXPECT_EQ(m_clicks, c.clicks) << c.what;
        EXPECT_EQ(m_layer->began, c.layerTouches) << c.what;
        // Without this the "ready" button would stay at the same point with priority -1 and could
        // take the tap meant for the "disabled" row, giving 1 click where 0 is expected.
        holder->removeFromParent();
    }
}

TEST_F(ButtonTest, ChangingThePriorityWhileRunningTakesEffectAtOnce) {
    // At the default priority 0 the layer, registered earlier, is asked first.
    engine::ControlButton* button = addButton(m_scene, Vec2(100, 100));
    tap(Vec2(100, 100));
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(m_layer->began, 1);
    button->setTouchPriority(-1);
    tap(Vec2(100, 100));
    EXPECT_EQ(m_clicks, 1);
    // The counter is not reset between the taps: it stays at the 1 from the first, so the second
    // never reached the layer.
    EXPECT_EQ(m_layer->began, 1);
}

TEST_F(ButtonTest, PressedLookWhileHeldAndReleaseOutsideCallsNothing) {
    engine::ControlButton* button = addButton(m_scene, Vec2(360, 640));
    button->setTouchPriority(-1);
    // The touch is driven by hand because tap() begins and ends in one call, leaving no moment to
    // look at the held state.
    engine::Touch touch(1, Vec2(360, 640), Vec2());
    touches().touchesBegan({&touch});
    EXPECT_TRUE(button->isHighlighted());
    // Relies on the background sprite being the button's first child.
    engine::Node* background = button->getChildren().front();
    EXPECT_FLOAT_EQ(background->getScale(), 0.95f);
    EXPECT_LT(background->getColor().r, 255);
    // Moves 340 right and 560 up, well off the button, before the release.
    touch.moveTo(Vec2(700, 1200), Vec2());
    touches().touchesMoved({&touch});
    // The highlight must go on the move itself, while the finger is still down.
    EXPECT_FALSE(button->isHighlighted());
    touches().touchesEnded({&touch});
    EXPECT_EQ(m_clicks, 0);
    EXPECT_FLOAT_EQ(background->getScale(), 1.f);
    EXPECT_EQ(background->getColor(), engine::Color3B::white());
}

TEST_F(ButtonTest, AHandlerMayRemoveItsOwnButton) {
    engine::ControlButton* button = addButton(m_scene, Vec2(360, 640));
    button->setTouchPriority(-1);
    // This is a second handler for the same event, beside the counting one from addButton. Both
    // must run on the first tap, although this one detaches the button in the middle of the
    // dispatch.
    button->addTargetWithActionForControlEvents(
        [](engine::Ref* sender, engine::ControlEvent) {
            static_cast<engine::Node*>(sender)->removeFromParent();
        },
        engine::ControlEvent::TouchUpInside);
    tap(Vec2(360, 640));
    EXPECT_EQ(m_clicks, 1);
    frames(1);  // the pool drains; nothing may touch the button afterwards
    tap(Vec2(360, 640));
    EXPECT_EQ(m_clicks, 1);
    // With the button gone, the second tap falls through to the layer.
    EXPECT_EQ(m_layer->began, 1);
}

TEST_F(ButtonTest, AMenuItemCallsBackOnAReleaseOverIt) {
    engine::Ref* tapped = nullptr;
    auto* item = engine::MenuItemImage::create("ui_cat/btn_blue.png", "ui_cat/btn_blue_pressed.png",
                                               [&](engine::Ref* sender) { tapped = sender; });
    ASSERT_NE(item, nullptr);
    item->setPosition(Vec2(200, 300));
    engine::Menu* menu = engine::Menu::create(item);
    // The priority is set on the menu, not on the item.
    menu->setTouchPriority(-1);
    m_scene->addChild(menu);

    tap(Vec2(200, 300));
    EXPECT_EQ(tapped, item);
    EXPECT_EQ(m_layer->began, 0);
    tap(Vec2(600, 1100));  // off the item: the menu lets the touch go by
    EXPECT_EQ(m_layer->began, 1);

    // A picture that cannot be found gives no item at all. The log is matched by path, so other
    // lines captured in this test do not disturb the count.
    EXPECT_EQ(engine::MenuItemImage::create("ui_cat/none.png", "", nullptr), nullptr);
    EXPECT_EQ(logLinesWith("ui_cat/none.png"), 1);
}

}  // namespace
