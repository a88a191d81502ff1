// SPDX-License-Identifier: MIT
#pragma once
// The game played from the keyboard. Every key that acts does so by a tap at the centre of
// what it means (a cell, a palette colour, a button) through the same touch path as a
// finger, so no rule of the game is bypassed.
//
// Over the game screen the arrows move a cursor over the board's cells (the first one shows
// it on row 0, column 0 without moving it; it stops at the edges), Enter or Space taps the
// cell under it, 1, 2 and 3 press the hammer, colour and shuffle buttons, H shows the hint
// at once (any other key there puts the hint away); while the colour
// palette waits for a pick, Left and Right move over its colours and Enter picks one. Over
// a dialog or the menu, Tab and the arrows move a focus ring over the buttons a tap would
// press and Enter presses the focused one. Escape and Back press the topmost screen's close
// or cancel button when it has one, else they are the platform's pause request. The first
// touch of a finger or mouse hides cursor and ring; the next key brings them back where
// they were.

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/Key.h"
#include "engine/platform/PointerInput.h"
#include "engine/scene/Node.h"
#include "engine/touch/Touch.h"

class KeyFocusOverlay;
class TabbixLayer;

class KeyboardPlay : public engine::TouchDelegate {
public:
    /// `pauseRequest` is what Escape does where nothing on screen takes it.
    explicit KeyboardPlay(std::function<void()> pauseRequest);
    ~KeyboardPlay() override;
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    void onKey(engine::Key key);

    /// The board cursor's cell, and whether it is drawn.
    int cursorRow() const { return m_row; }
    int cursorCol() const { return m_col; }
    bool isCursorShown() const { return m_visible && m_cursorPlaced; }
    /// Whether cursor or ring may show at all (a key came after the last touch).
    bool isShowing() const { return m_visible; }
    /// The focused button of the topmost screen (refreshed by each key), null when none.
    engine::Node* focusedButton() const { return m_focus.get(); }

    /// Sees every touch first, claims none: a finger or the mouse hides cursor and ring.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void onBoardKey(TabbixLayer& screen, engine::Key key, bool wasShowing);
    void onScreenKey(engine::Node& screen, engine::Key key);
    /// Keeps the focus when its button is still there, else starts it where it should.
    void settleFocus(engine::Node* screen);
    /// The palette colour waiting for a pick, or null when no palette waits.
    engine::Node* waitingPaletteColour(TabbixLayer& screen);
    void tapAt(engine::Vec2 scenePoint);
    void tapCentreOf(engine::Node& node);
    void ensureOverlay();
    bool placeRing(engine::Rect& ring);

    std::function<void()> m_pauseRequest;
    engine::PointerInput m_finger;
    engine::RefPtr<KeyFocusOverlay> m_overlay;
    engine::RefPtr<engine::Node> m_screen;  // the screen the focus belongs to
    engine::RefPtr<engine::Node> m_focus;
    engine::RefPtr<engine::Node> m_palette;  // first colour of the palette last seen
    int m_paletteIndex = 0;
    int m_row = 0;
    int m_col = 0;
    bool m_cursorPlaced = false;
    bool m_visible = false;
};
