// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/scene/Layer.h"
#include "engine/touch/Touch.h"

using namespace engine;

namespace {

using coretest::CoreTest;
using TouchTest = CoreTest;

// Records every touch it gets under its name; as a targeted handler it claims touches
// inside its box.
class RecordingLayer : public Layer {
public:
    // The journal is borrowed and must outlive the layer. The layer itself is autoreleased, so a
    // test that wants to keep it adds it to the scene.
    static RecordingLayer* create(std::string name, std::vector<std::string>* journal) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->m_name = std::move(name);
        layer->m_journal = journal;
        layer->autorelease();
        return layer;
    }
    Rect box{0.f, 0.f, 720.f, 1280.f};
    // Runs in the middle of a dispatch, after the touch is journalled, so that a test can change
    // the tree at that point.
    std::function<void()> onBegan;

    // The answer decides the rest of the touch: true claims it, and false leaves it to other
    // handlers. The box needs no second test in onTouchEnded, since a refused touch does not come
    // back to this layer.
    bool onTouchBegan(Touch* touch) override {
        if (!box.containsPoint(touch->getLocation()))
            return false;
        m_journal->push_back(m_name + ":began");
        if (onBegan)
            onBegan();
        return true;
    }
    void onTouchEnded(Touch*) override { m_journal->push_back(m_name + ":ended"); }
    // The standard path offers no claim and the box is not looked at. It writes the same words as
    // the targeted path, so the journal alone does not tell which one ran.
    void onTouchesBegan(const std::vector<Touch*>&) override {
        m_journal->push_back(m_name + ":began");
    }
    void onTouchesEnded(const std::vector<Touch*>&) override {
        m_journal->push_back(m_name + ":ended");
    }

private:
    std::string m_name;
    std::vector<std::string>* m_journal = nullptr;
};

// `at` is in scene coordinates, and the view position is worked out from it. One Touch serves both
// phases, so the end can be matched to the handlers that claimed the beginning. It lives on the
// stack, so handlers must not keep the pointer. The result is a copy holding this tap alone.
std::vector<std::string> tap(Vec2 at, std::vector<std::string>& journal) {
    journal.clear();
    Touch touch(0, at, Director::instance().convertToUI(at));
    TouchDispatcher& dispatcher = Director::instance().getTouchDispatcher();
    dispatcher.touchesBegan({&touch});
    dispatcher.touchesEnded({&touch});
    return journal;
}

using Journal = std::vector<std::string>;

// Targeted handlers come before standard ones, lower priority numbers first. A claimed touch that
// is swallowed goes no further, so a tap inside the button's box (x 100 to 300, y 100 to 180) does
// not reach the screen layer, while one outside is declined and does.
TEST_F(TouchTest, TargetedByPriorityThenStandardWithSwallowing) {
    Journal journal;
    auto* screen = RecordingLayer::create("screen", &journal);
    screen->setTouchEnabled(true);
    auto* button = RecordingLayer::create("button", &journal);
    button->box = Rect(100.f, 100.f, 200.f, 80.f);
    button->setTargetedTouch(-1, true);
    scene()->addChild(screen);
    scene()->addChild(button);

    EXPECT_EQ(tap({150.f, 120.f}, journal), (Journal{"button:began", "button:ended"}));
    EXPECT_EQ(tap({500.f, 900.f}, journal), (Journal{"screen:began", "screen:ended"}));

    // A dialog's swallowing layer, added last, is still served first by its priority.
    auto* dialog = RecordingLayer::create("dialog", &journal);
    // -1129 comes before the button's -1. The box is left at the full 720 x 1280, so the dialog
    // claims both taps.
    dialog->setTargetedTouch(-1129, true);
    scene()->addChild(dialog);
    EXPECT_EQ(tap({150.f, 120.f}, journal), (Journal{"dialog:began", "dialog:ended"}));
    EXPECT_EQ(tap({500.f, 900.f}, journal), (Journal{"dialog:began", "dialog:ended"}));

    // Leaving the scene also ends the registration, and the button is served again.
    dialog->removeFromParent();
    EXPECT_EQ(tap({150.f, 120.f}, journal), (Journal{"button:began", "button:ended"}));
}

// None of these layers swallows, so one tap can reach several of them and the order shows in the
// journal.
TEST_F(TouchTest, RegistrationFollowsTheRunningSceneAndChangesAfterTheDispatch) {
    Journal journal;
    auto* first = RecordingLayer::create("first", &journal);
    first->setTargetedTouch(0, false);
    auto* late = RecordingLayer::create("late", &journal);
    late->setTargetedTouch(-5, false);
    auto* second = RecordingLayer::create("second", &journal);
    second->setTargetedTouch(1, false);
    // The first handler brings in a handler of a better priority and removes the next one.
    first->onBegan = [&] {
        // The hook runs on every tap, and by the second one `late` is already in the scene and
        // must not be added twice.
        if (!late->getParent())
            scene()->addChild(late);
        second->removeFromParent();
    };
    scene()->addChild(first);
    scene()->addChild(second);

    // `late` arrives too late for the running dispatch, while `second` is dropped from it at once.
    EXPECT_EQ(tap({10.f, 10.f}, journal), (Journal{"first:began", "first:ended"}));
    EXPECT_EQ(tap({10.f, 10.f}, journal),
              (Journal{"late:began", "first:began", "late:ended", "first:ended"}));

    // Touch is enabled but the layer is not added to the scene, so it is not registered: the tap
    // still gives the four entries of `late` and `first`.
    auto* offstage = RecordingLayer::create("offstage", &journal);
    offstage->setTouchEnabled(true);
    EXPECT_EQ(tap({10.f, 10.f}, journal).size(), 4u);
}

}  // namespace
