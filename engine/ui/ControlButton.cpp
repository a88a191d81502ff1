// SPDX-License-Identifier: MIT
#include "engine/ui/ControlButton.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TableView.h"

namespace engine {
namespace {

// Turns touches into button events and keeps the button's look in step with its state. While the
// node is entered it is registered with the touch dispatcher, whose calls drive two flags:
// m_tracking, for a press still being followed, and m_highlighted, for a finger currently on the
// button. refreshLook() derives the visible background, shade and scale from these and m_enabled,
// so code that changes a flag calls it afterwards. Handlers run last, once flags and look are
// settled.
const float kPressedScale = 0.95f;
const float kPressedShade = 0.7f;
const float kDisabledShade = 0.5f;

// Rounds to the nearest step: 255 at 0.5 gives 128. The factor has to stay within 0 to 1 for the
// result to fit a byte.
Color3B shaded(Color3B color, float factor) {
    auto channel = [factor](uint8_t c) { return uint8_t(std::lround(float(c) * factor)); };
    return Color3B(channel(color.r), channel(color.g), channel(color.b));
}

// Finds the nearest table above the node, or null; the node itself is not considered.
const TableView* enclosingTable(const Node* node) {
    for (const Node* p = node->getParent(); p; p = p->getParent())
        if (auto* table = dynamic_cast<const TableView*>(p))
            return table;
    return nullptr;
}

int indexOf(ControlState state) {
    return static_cast<int>(state);
}

}  // namespace

ControlButton::ControlButton() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// The dispatcher keeps plain pointers to its delegates, so a registered button must be taken out
// before it dies.
ControlButton::~ControlButton() {
    if (m_registered)
        Director::instance().getTouchDispatcher().removeDelegate(this);
}

ControlButton* ControlButton::create(Node* background, const std::string& title,
                                     const std::string& fontName, float fontSize,
                                     Size preferredSize) {
    auto* button = new ControlButton();
    button->m_preferredSize = preferredSize;
    // The font has to be stored before setTitle(), which creates the label from it.
    button->m_titleFont = fontName;
    button->m_titleFontSize = fontSize;
    if (preferredSize.width > 0.f || preferredSize.height > 0.f)
        button->Node::setContentSize(preferredSize);
    if (background)
        button->setBackgroundForState(background, ControlState::Normal);
    if (!title.empty())
        button->setTitle(title);
    button->refreshLook();
    button->autorelease();
    return button;
}

void ControlButton::setBackgroundForState(Node* background, ControlState state) {
    RefPtr<Node>& slot = m_backgrounds[indexOf(state)];
    if (slot == background)
        return;
    // The old node leaves the children while the slot still holds a reference to it.
    if (slot)
        removeChild(slot.get());
    slot = background;
    if (background) {
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(background, 0);
        // One positive dimension is enough to count as a preferred size. Without any, the button
        // takes the size of its normal background; backgrounds of other states never resize it.
        bool sized = m_preferredSize.width > 0.f || m_preferredSize.height > 0.f;
        if (state == ControlState::Normal && !sized)
            Node::setContentSize(background->getContentSize());
    }
    layoutChildren();
    refreshLook();
}

// The label is created with the first title and reused for later ones, so only the first call has
// to add and lay it out.
void ControlButton::setTitle(const std::string& title) {
    if (m_title) {
        m_title->setString(title);
        return;
    }
    m_title = LabelTTF::create(title, m_titleFont, m_titleFontSize);
    m_title->setColor(m_titleColor);
    addChild(m_title, 1);
    layoutChildren();
    refreshLook();
}

void ControlButton::setTitleColor(Color3B color) {
    m_titleColor = color;
    refreshLook();
}

void ControlButton::setColor(Color3B color) {
    Node::setColor(color);
    refreshLook();
}

void ControlButton::setContentSize(Size size) {
    Node::setContentSize(size);
    layoutChildren();
}

void ControlButton::layoutChildren() {
    Size size = getContentSize();
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (auto& background : m_backgrounds) {
        if (!background)
            continue;
        // Only nine-patch backgrounds are stretched to the button; other nodes keep their own size
        // and are just centred.
        if (auto* patch = dynamic_cast<Scale9Sprite*>(background.get()))
            patch->setContentSize(size);
        background->setPosition(centre);
    }
    if (m_title)
        m_title->setPosition(centre);
}

void ControlButton::refreshLook() {
    // Disabled wins over highlighted.
    ControlState state = !m_enabled      ? ControlState::Disabled
                         : m_highlighted ? ControlState::Highlighted
                                         : ControlState::Normal;
    Node* own = m_backgrounds[indexOf(state)].get();
    Node* shown = own ? own : m_backgrounds[indexOf(ControlState::Normal)].get();
    // Without an image of its own a state is drawn from the normal background.
    bool borrowed = !own && state != ControlState::Normal;
    float shade = 1.f, scale = 1.f;
    if (borrowed && state == ControlState::Highlighted) {
        shade = kPressedShade;
        scale = kPressedScale;
    } else if (borrowed && state == ControlState::Disabled) {
        shade = kDisabledShade;
    }
    for (auto& background : m_backgrounds) {
        if (!background)
            continue;
        bool visible = background.get() == shown;
        background->setVisible(visible);
        // Hidden backgrounds are reset to the plain colour and full scale, so nothing of an
        // earlier pressed or disabled look stays on them.
        background->setColor(visible ? shaded(getColor(), shade) : getColor());
        background->setScale(visible ? scale : 1.f);
    }
    m_shownBackground = shown;
    if (m_title) {
        // The title shrinks along with a borrowed background only; a highlighted image of its own
        // leaves it at full size. The disabled shade applies to the title in either case.
        m_title->setScale(scale);
        m_title->setColor(state == ControlState::Disabled ? shaded(m_titleColor, kDisabledShade)
                                                          : m_titleColor);
    }
}

void ControlButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled)
        m_highlighted = false;
    refreshLook();
}

// Before registration the number is just stored, and onEnter() passes it on.
void ControlButton::setTouchPriority(int priority) {
    m_priority = priority;
    if (m_registered)
        Director::instance().getTouchDispatcher().setPriority(this, priority);
}

void ControlButton::addTargetWithActionForControlEvents(ControlHandler handler,
                                                        ControlEvent event) {
    if (handler)
        m_handlers.emplace_back(event, std::move(handler));
}

void ControlButton::removeAllHandlers() {
    m_handlers.clear();
}

void ControlButton::sendActionsForControlEvent(ControlEvent event) {
    // A handler may remove this button or change its handlers: work on a copy, and keep
    // the button alive until the last handler returned.
    RefPtr<ControlButton> keepAlive(this);
    // Matching handlers run in the order they were added. One added or removed by a handler takes
    // effect from the next event.
    std::vector<ControlHandler> handlers;
    for (auto& entry : m_handlers)
        if (entry.first == event)
            handlers.push_back(entry.second);
    for (auto& handler : handlers)
        handler(this, event);
}

void ControlButton::onEnter() {
    Node::onEnter();
    if (!m_registered) {
        // Registered as swallowing, so a touch this button claims does not reach later targeted
        // handlers or the standard ones.
        Director::instance().getTouchDispatcher().addTargetedDelegate(this, m_priority, true);
        m_registered = true;
    }
}

void ControlButton::onExit() {
    if (m_registered) {
        Director::instance().getTouchDispatcher().removeDelegate(this);
        m_registered = false;
    }
    // A press under way is dropped without an event.
    m_tracking = false;
    if (m_highlighted) {
        m_highlighted = false;
        refreshLook();
    }
    Node::onExit();
}

bool ControlButton::canTakeTouch() const {
    return m_enabled && m_touchEnabled && isRunning() && isVisibleInTree();
}

bool ControlButton::containsTouch(Touch* touch) const {
    Size size = getContentSize();
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(local))
        return false;
    // Inside a table the touch must also fall within the viewport, so the part of a button
    // scrolled out of view does not react.
    const TableView* table = enclosingTable(this);
    return !table || table->viewportContainsWorldPoint(touch->getLocation());
}

bool ControlButton::onTouchBegan(Touch* touch) {
    if (!canTakeTouch() || !containsTouch(touch))
        return false;
    m_tracking = true;
    m_highlighted = true;
    refreshLook();
    sendActionsForControlEvent(ControlEvent::TouchDown);
    // No member is used after the handlers ran, as they may have let go of the button.
    return true;
}

void ControlButton::onTouchMoved(Touch* touch) {
    if (!m_tracking)
        return;
    Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // In a table, a finger further from its start than the slop ends the press for good: with
    // m_tracking cleared, later moves and the end are ignored, even if it returns. Distance is
    // straight-line, so a move of (3, 4) counts as 5.
    if (enclosingTable(this) && std::hypot(moved.x, moved.y) > TableView::kTapSlop) {
        m_tracking = false;
        m_highlighted = false;
        refreshLook();
        return;
    }
    // Without such a drag the press goes on outside the button, and the highlight comes back when
    // the finger does.
    bool inside = m_enabled && containsTouch(touch);
    if (inside != m_highlighted) {
        m_highlighted = inside;
        refreshLook();
    }
}

void ControlButton::onTouchEnded(Touch* touch) {
    if (!m_tracking)
        return;
    m_tracking = false;
    bool inside = containsTouch(touch);
    m_highlighted = false;
    refreshLook();
    // Tested again because the button may have been disabled or hidden since the touch began; it
    // then ends without an event.
    if (!m_enabled || !m_touchEnabled || !isVisibleInTree())
        return;
    sendActionsForControlEvent(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

// Resets the press like an ended touch, but sends no event to the handlers.
void ControlButton::onTouchCancelled(Touch* touch) {
    (void)touch;
    m_tracking = false;
    m_highlighted = false;
    refreshLook();
}

}  // namespace engine
