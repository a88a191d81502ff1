// SPDX-License-Identifier: MIT
// The window's events: exact fit from window points to scene points after a resize, and
// the application events each delivered once.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/WindowEvents.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Feeds hand-made SDL events to WindowEvents and checks what comes out on two sides: the calls an
// Application receives and the touches the Director's dispatcher hands to a delegate. No SDL
// window is opened; setWindowGeometry or a size event supplies the sizes instead, and these must
// be set before positions are checked. The Director is shared by the tests, so the fixture
// registers its recorder and design size in SetUp and undoes them in TearDown. Both recorders keep
// their results in order, so a doubled, lost or misplaced event fails a test.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "B"; }
    void applicationWillEnterForeground() override { calls += "F"; }
    void applicationDidRequestPause() override { calls += "P"; }
    // One letter for each call, in order of arrival, so a single string comparison checks both
    // number and order.
    std::string calls;
};

class TouchRecorder : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch* touch) override {
        record("began", touch);
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { record("moved", touch); }
    void onTouchEnded(engine::Touch* touch) override { record("ended", touch); }
    void onTouchCancelled(engine::Touch* touch) override { record("cancelled", touch); }

    struct Seen {
        std::string phase;
        int id;
        engine::Vec2 location;
    };
    std::vector<Seen> seen;

private:
    // Copies the id and location during the callback, so the checks made later do not depend on
    // the Touch still existing or staying unchanged.
    void record(const char* phase, engine::Touch* touch) {
        seen.push_back({phase, touch->getId(), touch->getLocation()});
    }
};

// x and y are window points with y downwards, as SDL reports the mouse, not drawable pixels.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED data1 and data2 are the new width and height; the other events
// used here leave them at 0.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// SDL sets repeat on the key-downs it generates while a key is held, which lets the tests tell a
// press from a held key.
SDL_Event key(SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().setDesignResolution(engine::Size(720.f, 1280.f));
        engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&touches, 0, true);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, while the Director lives on,
        // so it must be taken off the dispatcher here.
        engine::Director::instance().getTouchDispatcher().removeDelegate(&touches);
        // The tests change the shared frame size through WindowEvents; this puts it back to the
        // design size for whatever runs next.
        engine::Director::instance().setFrameSize(engine::Size(720.f, 1280.f));
        engine::Director::instance().reset();
    }
    RecordingApp app;
    TouchRecorder touches;
};

TEST_F(WindowEventsTest, MouseMapsToScenePointsByExactFitAfterAResize) {
    engine::WindowEvents events(app);
    // A high-density window: 540 x 1080 points, 1080 x 2160 pixels (x scale 1.5, y 1.6875).
    events.setWindowGeometry(engine::Size(540.f, 1080.f), engine::Size(1080.f, 2160.f));
    // The Director's frame is in pixels, not in window points.
    EXPECT_EQ(engine::Director::instance().getFrameSize(), engine::Size(1080.f, 2160.f));

    const struct {
        int x, y;
        engine::Vec2 scene;
    } rows[] = {
        {0, 0, {0.f, 1280.f}},
        {270, 540, {360.f, 640.f}},
        {540, 1080, {720.f, 0.f}},
        {135, 810, {180.f, 320.f}},
    };
    // Each position is scaled to pixels, divided by the scene scale and flipped in y. For (135,
    // 810): x is 135 * 2 / 1.5 = 180; y is 810 * 2 = 1620 pixels down, so 540 from the bottom, and
    // 540 / 1.6875 = 320.
    for (const auto& row : rows) {
        touches.seen.clear();
        events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, row.x, row.y));
        events.handle(mouseButton(SDL_MOUSEBUTTONUP, row.x, row.y));
        ASSERT_EQ(touches.seen.size(), 2u);
        EXPECT_EQ(touches.seen[0].phase, "began");
        EXPECT_EQ(touches.seen[1].phase, "ended");
        EXPECT_EQ(touches.seen[0].id, 0);
        EXPECT_NEAR(touches.seen[0].location.x, row.scene.x, 1e-3) << row.x << "," << row.y;
        EXPECT_NEAR(touches.seen[0].location.y, row.scene.y, 1e-3) << row.x << "," << row.y;
    }

    // The window is resized to 1080 x 1920 (no high density): both axes scale by 1.5.
    events.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 1920));
    EXPECT_EQ(engine::Director::instance().getFrameSize(), engine::Size(1080.f, 1920.f));
    touches.seen.clear();
    // Points and pixels are now the same, so the old factor of 2 must be gone: 540 / 1.5 = 360 and
    // (1920 - 480) / 1.5 = 960.
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 480));
    ASSERT_EQ(touches.seen.size(), 1u);
    EXPECT_NEAR(touches.seen[0].location.x, 360.f, 1e-3);
    EXPECT_NEAR(touches.seen[0].location.y, 960.f, 1e-3);

    // Dragging moves the touch; other buttons are not fingers; losing the focus cancels.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = 0;
    motion.motion.y = 1920;
    events.handle(motion);
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    events.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Three entries are the press above, the drag and the cancel; a right button taken for a
    // finger would add another.
    ASSERT_EQ(touches.seen.size(), 3u);
    EXPECT_EQ(touches.seen[1].phase, "moved");
    EXPECT_NEAR(touches.seen[1].location.x, 0.f, 1e-3);
    EXPECT_NEAR(touches.seen[1].location.y, 0.f, 1e-3);
    EXPECT_EQ(touches.seen[2].phase, "cancelled");
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST_F(WindowEventsTest, AFingerIsOneTouchAndItsMouseCopyIsIgnored) {
    engine::WindowEvents events(app);
    // A quarter across is 0.25 * 720 = 180; three quarters down leaves 0.25 * 1280 = 320 from the
    // bottom. The scene scale is 1 here.
    events.setWindowGeometry(engine::Size(360.f, 640.f), engine::Size(720.f, 1280.f));
    SDL_Event copyDown = mouseButton(SDL_MOUSEBUTTONDOWN, 90, 480);
    // SDL marks the mouse events it makes up from touches with this id; without a check on it one
    // tap would arrive twice.
    copyDown.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event copyUp = mouseButton(SDL_MOUSEBUTTONUP, 90, 480);
    copyUp.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event copyMotion{};
    copyMotion.type = SDL_MOUSEMOTION;
    copyMotion.motion.which = SDL_TOUCH_MOUSEID;
    copyMotion.motion.state = SDL_BUTTON_LMASK;

    // Finger 7 taps at a quarter across, three quarters down; finger 8, landing while 7 is
    // down, is not a second pointer; SDL's mouse copies of the finger are not either.
    for (const SDL_Event& event :
         {finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), copyDown, copyMotion,
          finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f), finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f),
          finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 8, 0.8f, 0.1f),
          finger(SDL_FINGERUP, 7, 0.5f, 0.5f), copyUp}) {
        events.handle(event);
    }
    // Nine events leave three entries, all from finger 7: its down, its motion and its up.
    ASSERT_EQ(touches.seen.size(), 3u);
    EXPECT_EQ(touches.seen[0].phase, "began");
    EXPECT_NEAR(touches.seen[0].location.x, 180.f, 1e-3);
    EXPECT_NEAR(touches.seen[0].location.y, 320.f, 1e-3);
    EXPECT_EQ(touches.seen[1].phase, "moved");
    EXPECT_EQ(touches.seen[2].phase, "ended");
    EXPECT_NEAR(touches.seen[2].location.x, 360.f, 1e-3);
    EXPECT_NEAR(touches.seen[2].location.y, 640.f, 1e-3);

    // A finger down when the page is hidden is cancelled, and the next finger is touch 0.
    touches.seen.clear();
    events.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    events.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    events.handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
    // Finger 9 was already cancelled by the hiding, so its late release must add no "ended";
    // finger 10 can then begin a touch of its own.
    events.handle(finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
    events.handle(finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f));
    ASSERT_EQ(touches.seen.size(), 3u);
    EXPECT_EQ(touches.seen[1].phase, "cancelled");
    EXPECT_EQ(touches.seen[2].phase, "began");
}

TEST_F(WindowEventsTest, ApplicationEventsAreDeliveredOncePerTransition) {
    // Losing focus and being minimized count as one step into the background, and the first row
    // expects one "B" and one "F" from four events. A focus gain while already in front gives
    // nothing, and a held Escape asks for a pause once.
    const struct {
        std::vector<SDL_Event> events;
        std::string calls;
    } rows[] = {
        {{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "BF"},
        {{windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
         "BF"},
        {{windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), windowEvent(SDL_WINDOWEVENT_SHOWN)}, ""},
        // A browser page hidden and shown again (tab switched, phone locked).
        {{windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_HIDDEN),
          windowEvent(SDL_WINDOWEVENT_SHOWN)},
         "BF"},
        {{key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK), key(SDLK_SPACE)}, "PP"},
    };
    for (const auto& row : rows) {
        RecordingApp recording;
        // A new WindowEvents for each row, so that a background state left by one row cannot
        // swallow calls in the next.
        engine::WindowEvents events(recording);
        for (const SDL_Event& event : row.events)
            EXPECT_TRUE(events.handle(event));
        EXPECT_EQ(recording.calls, row.calls);
    }
    engine::WindowEvents events(app);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result is how handle tells its caller to stop; the events in the rows above all
    // return true.
    EXPECT_FALSE(events.handle(quit));
}

TEST_F(WindowEventsTest, KeptAspectLetterboxesAndTheBarsTakeNoTouch) {
    engine::WindowEvents events(app);
    int frameChanges = 0;
    events.setFrameListener([&](const engine::ViewTransform&) { ++frameChanges; });
    events.setWindowGeometry(engine::Size(1280.f, 1024.f), engine::Size(1280.f, 1024.f));
    events.setKeepDesignAspect(true);
    // One change from the new geometry, one from switching to the kept aspect, which shrinks the
    // frame from 1280 x 1024 to 576 x 1024.
    EXPECT_EQ(frameChanges, 2);
    // 576 x 1024 at x = 352: the scene is scaled by 0.8.
    EXPECT_EQ(engine::Director::instance().getFrameSize(), engine::Size(576.f, 1024.f));
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));  // on the left bar
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 500));
    EXPECT_TRUE(touches.seen.empty());
    // The bar's 352 points come off first, leaving (288, 512) in the frame; divided by 0.8 that is
    // (360, 640), the centre of the scene.
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 352 + 288, 512));
    ASSERT_EQ(touches.seen.size(), 1u);
    EXPECT_NEAR(touches.seen[0].location.x, 360.f, 1e-3);
    EXPECT_NEAR(touches.seen[0].location.y, 640.f, 1e-3);
}

TEST_F(WindowEventsTest, KeysOfTheTableReachTheApplicationAndF11TheWindow) {
    class KeyApp : public RecordingApp {
    public:
        // Replaces the base handling of keys: Escape and AC Back show up by name below and no "P"
        // is recorded for them.
        void applicationDidPressKey(engine::Key key) override {
            calls += std::string(engine::keyName(key)) + ",";
        }
    } keyed;
    engine::WindowEvents events(keyed);
    int toggles = 0;
    events.setFullscreenToggle([&] { ++toggles; });
    // Keypad keys share the names of their main counterparts, so Enter gives a second "Return" and
    // keypad 3 gives "3". SDLK_a has no entry and stays silent, and F11 goes to the toggle rather
    // than the application.
    for (SDL_Keycode code : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_LEFT, SDLK_TAB, SDLK_1,
                             SDLK_KP_3, SDLK_h, SDLK_ESCAPE, SDLK_AC_BACK, SDLK_a, SDLK_F11})
        events.handle(key(code));
    // A held F11 must not flip the window back and forth, so the repeat leaves toggles at 1.
    events.handle(key(SDLK_F11, true));
    EXPECT_EQ(keyed.calls, "Return,Return,space,Left,Tab,1,3,H,Escape,AC Back,");
    EXPECT_EQ(toggles, 1);
}

}  // namespace
