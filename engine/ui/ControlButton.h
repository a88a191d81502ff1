// SPDX-License-Identifier: MIT
#pragma once
// A button: a background (sprite or nine-patch) with an optional title label.
//
// Touch: the button registers as a targeted, swallowing touch handler at its touch
// priority (default 0) while it is running; `setTouchPriority` before the button's layer
// enters the stage takes effect then, after it at once. A touch that begins inside the
// button's bounds is claimed when the button is visible (in the tree), enabled and
// touch-enabled; the button then looks pressed while the touch stays inside, and a release
// inside calls the handlers of ControlEvent::TouchUpInside with the button and the event.
// A disabled or touch-disabled button takes no touch.
//
// Inside a TableView the button takes only touches that begin inside the table's viewport,
// and a touch that moves more than 10 points from where it began becomes the table's drag:
// the button lets go of it without calling any handler.
//
// Looks: each state may have its own background image; without one, pressed darkens the
// normal background and shrinks background and title to 0.95 (the button node keeps its own
// scale, free for actions), disabled greys it out.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/touch/Touch.h"

namespace engine {

class LabelTTF;

enum class ControlEvent { TouchDown, TouchUpInside, TouchUpOutside };
enum class ControlState { Normal, Highlighted, Disabled };

using ControlHandler = std::function<void(Ref* sender, ControlEvent event)>;

class ControlButton : public Node, public TouchDelegate {
public:
    /// `background` is a Sprite or Scale9Sprite (retained as a child); the content size
    /// is the background's unless `preferredSize` is given.
    static ControlButton* create(Node* background, const std::string& title = "",
                                 const std::string& fontName = "", float fontSize = 30.f,
                                 Size preferredSize = Size());
    void setBackgroundForState(Node* background, ControlState state);
    void setTitle(const std::string& title);
    LabelTTF* getTitleLabel() const { return m_title; }
    /// The title's colour in the normal look (the disabled look greys it).
    void setTitleColor(Color3B color);
    /// Tints the backgrounds (the pressed and disabled looks darken this colour).
    void setColor(Color3B color) override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// Independent of the look: a touch-disabled button looks as it is but takes no touch.
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_priority; }
    bool isHighlighted() const { return m_highlighted; }

    void addTargetWithActionForControlEvents(ControlHandler handler, ControlEvent event);
    void removeAllHandlers();
    /// Calls the handlers of `event` (as a tap would).
    void sendActionsForControlEvent(ControlEvent event);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void setContentSize(Size size) override;

protected:
    ControlButton();
    ~ControlButton() override;
    void refreshLook();
    /// Centres the backgrounds and the title, and sizes nine-patch backgrounds to the button.
    void layoutChildren();
    bool canTakeTouch() const;
    bool containsTouch(Touch* touch) const;

    RefPtr<Node> m_backgrounds[3];
    Node* m_shownBackground = nullptr;
    LabelTTF* m_title = nullptr;
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_highlighted = false;
    bool m_registered = false;
    bool m_tracking = false;  // a touch claimed by onTouchBegan is still going on
    int m_priority = 0;
    Size m_preferredSize;
    std::string m_titleFont;
    float m_titleFontSize = 30.f;
    Color3B m_titleColor;
    std::vector<std::pair<ControlEvent, ControlHandler>> m_handlers;
};

}  // namespace engine
