// SPDX-License-Identifier: MIT
#include "Interface/Keys/KeyboardPlay.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Common/GameConstants.h"
#include "Common/GameTypes.h"
#include "Interface/Keys/KeyFocus.h"
#include "Interface/Keys/KeyFocusOverlay.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "TabbixBaseLayer.h"
#include "engine/director/Director.h"
#include "engine/platform/NodeLookup.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// The keys' finger: any other touch id is a real pointer.
constexpr int kKeyTouchId = 7;
// Above every screen and dialog (the pause dialog sits at 100).
constexpr int kOverlayZOrder = 1000;
constexpr int kPaletteColours = 5;

engine::Director& director() {
    return engine::Director::instance();
}

/// Whether a tap at `node`'s centre would press it now.
bool Takes(engine::Node* node) {
    if (!node)
        return false;
    // FocusableButtons tests the node itself first and stops there if it takes taps. If it
    // refuses, the list may hold one of its children instead, hence the identity check.
    const std::vector<engine::Node*> alone = FocusableButtons(node);
    return alone.size() == 1 && alone[0] == node;
}

}  // namespace

KeyboardPlay::KeyboardPlay(std::function<void()> pauseRequest)
    : m_pauseRequest(std::move(pauseRequest)), m_finger(kKeyTouchId) {}

// The placement lambda captures this object, so it is cleared before the overlay is let go. The
// touch delegate is added by onKey, so without a key press there is none to remove.
KeyboardPlay::~KeyboardPlay() {
    if (m_overlay) {
        m_overlay->setPlacement(nullptr);
        m_overlay->removeFromParent();
    }
    engine::TouchDispatcher& touches = director().getTouchDispatcher();
    if (touches.hasDelegate(this))
        touches.removeDelegate(this);
}

// A real pointer hides the ring. Taps made by the keys can pass through here too, and their id
// keeps them from hiding it. Returning false leaves the touch to the other handlers.
bool KeyboardPlay::onTouchBegan(engine::Touch* touch) {
    if (touch->getId() != kKeyTouchId)
        m_visible = false;
    return false;
}

void KeyboardPlay::onKey(engine::Key key) {
    engine::TouchDispatcher& touches = director().getTouchDispatcher();
    if (!touches.hasDelegate(this)) {
        // First of all handlers and never claiming, so it sees every touch and takes none.
        touches.addTargetedDelegate(this, std::numeric_limits<int>::min(), false);
    }
    engine::Scene* scene = director().getRunningScene();
    TabbixBaseLayer* screen = TopmostScreen(scene);
    // Read before m_visible is set: both branches below need to know whether the ring was already
    // showing when the key came.
    const bool wasShowing = m_visible;
    m_visible = true;
    ensureOverlay();

    if (auto* game = dynamic_cast<TabbixLayer*>(screen)) {
        if (key == engine::Key::H) {
            game->requestHint();
        } else {
            game->onPlayerKey();
            onBoardKey(*game, key, wasShowing);
        }
    } else if (screen) {
        // The first arrow or Tab (after a touch, or ever) only shows the ring where it is;
        // Enter presses the focused button at once, as Enter does in any dialog.
        settleFocus(screen);
        const bool moves = key != engine::Key::Escape && key != engine::Key::Back &&
                           key != engine::Key::Return && key != engine::Key::Space;
        if (wasShowing || !moves)
            onScreenKey(*screen, key);
    } else if (key == engine::Key::Escape || key == engine::Key::Back) {
        m_pauseRequest();
    }
    // Places the ring again after the key has acted, so it shows the new cell or focus without
    // waiting for the next update.
    if (m_overlay)
        m_overlay->refresh();
}

// The checks run in a fixed order: pause, tool buttons, a waiting palette, then the cursor. Digits
// thus still work while a palette waits, and arrows leave the cursor alone until it no longer
// does.
void KeyboardPlay::onBoardKey(TabbixLayer& screen, engine::Key key, bool wasShowing) {
    using engine::Key;
    if (key == Key::Escape || key == Key::Back) {
        m_pauseRequest();
        return;
    }
    if (key == Key::Digit1 || key == Key::Digit2 || key == Key::Digit3) {
        engine::ControlButton* button = key == Key::Digit1   ? screen.getUsebreakButton()
                                        : key == Key::Digit2 ? screen.getUsechangeButton()
                                                             : screen.getUsenellButton();
        // Only a button that would take the tap: a tap that it refuses would fall through
        // to whatever lies under it.
        if (Takes(button))
            tapCentreOf(*button);
        return;
    }
    if (engine::Node* colour = waitingPaletteColour(screen)) {
        if (key == Key::Left || key == Key::Right) {
            const int step = key == Key::Left ? -1 : 1;
            m_paletteIndex = std::clamp(m_paletteIndex + step, 0, kPaletteColours - 1);
        } else if (key == Key::Return || key == Key::Space) {
            tapCentreOf(*colour);
        }
        return;
    }
    const bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    if (!arrow && key != Key::Return && key != Key::Space)
        return;
    if (!m_cursorPlaced) {
        // The first key shows the cursor on the bottom-left cell and does nothing else.
        m_cursorPlaced = true;
        m_row = 0;
        m_col = 0;
        return;
    }
    if (!wasShowing)
        return;  // back after a touch hid it, where it was

    if (arrow) {
        // Row 0 is the bottom row, so Up adds to m_row. The cursor stops at the edges and does not
        // wrap.
        if (key == Key::Left)
            m_col = std::max(0, m_col - 1);
        if (key == Key::Right)
            m_col = std::min(Tabbix::kCols - 1, m_col + 1);
        if (key == Key::Down)
            m_row = std::max(0, m_row - 1);
        if (key == Key::Up)
            m_row = std::min(Tabbix::kRows - 1, m_row + 1);
        return;
    }
    tapAt(CellCenter(m_row, m_col));
}

void KeyboardPlay::onScreenKey(engine::Node& screen, engine::Key key) {
    using engine::Key;
    std::vector<engine::Node*> buttons = FocusableButtons(&screen);
    if (key == Key::Escape || key == Key::Back) {
        if (engine::Node* close = CloseButton(buttons))
            tapCentreOf(*close);
        else
            m_pauseRequest();
        return;
    }
    if (buttons.empty())
        return;
    auto at = std::find(buttons.begin(), buttons.end(), m_focus.get());
    size_t index = at == buttons.end() ? PreferredFocus(buttons) : size_t(at - buttons.begin());
    const size_t count = buttons.size();
    switch (key) {
        case Key::Tab:
        case Key::Right:
        case Key::Down:
            m_focus = buttons[(index + 1) % count];
            break;
        case Key::Left:
        case Key::Up:
            // Adding count first keeps the unsigned value from going below zero: with 4 buttons,
            // index 0 goes to (0 + 4 - 1) % 4 = 3, the last one.
            m_focus = buttons[(index + count - 1) % count];
            break;
        case Key::Return:
        case Key::Space:
            if (engine::Node* pressed = m_focus.get())
                tapCentreOf(*pressed);
            break;
        default:
            break;
    }
}

// Keeps the focus while the screen is the same and the button can still be tapped; otherwise
// starts again at the preferred one. placeRing calls this too, so a button that gets disabled
// loses the focus without a key press.
void KeyboardPlay::settleFocus(engine::Node* screen) {
    std::vector<engine::Node*> buttons = FocusableButtons(screen);
    const bool sameScreen = m_screen.get() == screen;
    const bool stillThere =
        std::find(buttons.begin(), buttons.end(), m_focus.get()) != buttons.end();
    m_screen = screen;
    if (sameScreen && stillThere)
        return;
    m_focus = buttons.empty() ? nullptr : buttons[PreferredFocus(buttons)];
}

// Null unless the board is in UseChangeColorState with its first colour star present and no colour
// chosen. While it is non-null, Left and Right pick a colour and Enter or Space taps it.
engine::Node* KeyboardPlay::waitingPaletteColour(TabbixLayer& screen) {
    Tabbix* board = screen.getBoard();
    auto* state = board ? dynamic_cast<UseChangeColorState*>(board->getState()) : nullptr;
    if (!state || !board->getColorStar(0) || state->m_bColorChosen)
        return nullptr;
    // Star 0 identifies the palette: a different pointer means a new one, so an index left from
    // the previous use is not carried over.
    if (m_palette.get() != board->getColorStar(0)) {
        // A new palette: start on its first colour.
        m_palette = board->getColorStar(0);
        m_paletteIndex = 0;
    }
    // Falls back to the nearest lower colour that exists: with index 3 and star 3 missing, star 2
    // is returned.
    for (int i = m_paletteIndex; i >= 0; --i)
        if (Star* colour = board->getColorStar(i))
            return colour;
    return nullptr;
}

// Callers give scene points; the finger taps in UI coordinates, so the conversion is done here for
// all of them.
void KeyboardPlay::tapAt(engine::Vec2 scenePoint) {
    m_finger.tap(director().convertToUI(scenePoint));
}

void KeyboardPlay::tapCentreOf(engine::Node& node) {
    engine::RefPtr<engine::Node> keep(&node);  // the tap may remove it
    tapAt(engine::sceneCentreOf(node));
}

void KeyboardPlay::ensureOverlay() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene)
        return;
    if (m_overlay && m_overlay->getParent() == scene)
        return;
    // The overlay is a child of one scene, so a scene change calls for a new one. The old one's
    // placement is cleared first so that it stops asking this object.
    if (m_overlay)
        m_overlay->setPlacement(nullptr);
    m_overlay = KeyFocusOverlay::create();
    m_overlay->setPlacement([this](engine::Rect& ring) { return placeRing(ring); });
    scene->addChild(m_overlay.get(), kOverlayZOrder, kTagKeyFocus);
    m_overlay->scheduleUpdate();
}

// False hides the ring. On the board a waiting palette colour takes precedence over the cursor
// cell, which has no ring until a key has placed it.
bool KeyboardPlay::placeRing(engine::Rect& ring) {
    if (!m_visible)
        return false;
    TabbixBaseLayer* screen = TopmostScreen(director().getRunningScene());
    if (!screen)
        return false;
    if (auto* game = dynamic_cast<TabbixLayer*>(screen)) {
        if (engine::Node* colour = waitingPaletteColour(*game)) {
            ring = SceneBoundsOf(*colour);
            return true;
        }
        if (!m_cursorPlaced)
            return false;
        // Columns run along x and rows along y: the cell at row 2, column 3 has its lower-left
        // corner at 3 and 2 times kCellSize.
        ring =
            engine::Rect(kCellSize * float(m_col), kCellSize * float(m_row), kCellSize, kCellSize);
        return true;
    }
    settleFocus(screen);
    if (!m_focus)
        return false;
    ring = SceneBoundsOf(*m_focus);
    return true;
}
