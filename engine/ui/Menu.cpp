// SPDX-License-Identifier: MIT
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// The selected look when no picture of its own can be read.
const Color3B kSelectedShade(180, 180, 180);

}  // namespace

MenuItemImage::MenuItemImage() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
    Sprite* normal = Sprite::create(normalImage);  // logs an unreadable image
    if (!normal)
        return nullptr;
    // The item is made only after the normal image has loaded, so m_normal is set in every item
    // that create() returns.
    auto* item = new MenuItemImage();
    item->m_callback = std::move(callback);
    item->m_normal = normal;
    item->setContentSize(normal->getContentSize());
    Size size = item->getContentSize();
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    normal->setPosition(centre);
    item->addChild(normal);
    // An empty name is not tried at all. Without a selected sprite, m_selected stays null and
    // setSelected() darkens the normal picture instead.
    Sprite* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    if (selected) {
        selected->setPosition(centre);
        selected->setVisible(false);
        item->addChild(selected);
        item->m_selected = selected;
    }
    item->autorelease();
    return item;
}

void MenuItemImage::setSelected(bool selected) {
    if (m_selected) {
        m_selected->setVisible(selected);
        m_normal->setVisible(!selected);
    } else {
        // Deselecting sets the normal sprite back to white, so a tint given to that sprite by
        // other code does not last through a press.
        m_normal->setColor(selected ? kSelectedShade : Color3B::white());
    }
}

void MenuItemImage::activate() {
    if (m_enabled && m_callback) {
        // The callback may drop the last other reference to the item; this one keeps it alive
        // until the call has returned.
        RefPtr<MenuItemImage> keepAlive(this);
        Callback callback = m_callback;  // the callback may replace or destroy the item
        callback(this);
    }
}

Menu::Menu() = default;

Menu::~Menu() {
    // The dispatcher holds a plain pointer to this menu, so a menu destroyed while registered must
    // be taken out first.
    if (m_registered)
        Director::instance().getTouchDispatcher().removeDelegate(this);
}

Menu* Menu::create(MenuItemImage* item) {
    auto* menu = new Menu();
    if (item)
        menu->addChild(item);
    menu->autorelease();
    return menu;
}

void Menu::setTouchPriority(int priority) {
    m_priority = priority;
    // Before registration the stored value is enough, because onEnter() passes it on.
    if (m_registered)
        Director::instance().getTouchDispatcher().setPriority(this, priority);
}

void Menu::onEnter() {
    Node::onEnter();
    if (!m_registered) {
        Director::instance().getTouchDispatcher().addTargetedDelegate(this, m_priority, true);
        m_registered = true;
    }
}

void Menu::onExit() {
    if (m_registered) {
        Director::instance().getTouchDispatcher().removeDelegate(this);
        m_registered = false;
    }
    // A touch still held when the menu leaves the stage would otherwise leave its item looking
    // pressed on the next entry.
    if (MenuItemImage* item = trackedItem())
        item->setSelected(false);
    m_tracked = nullptr;
    Node::onExit();
}

MenuItemImage* Menu::itemForTouch(Touch* touch) const {
    const auto& children = getChildren();
    // Children are searched from last to first, so where two items overlap the later one takes the
    // touch. Children that are not menu items are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        Size size = item->getContentSize();
        // The touch is tested in the item's own space, so the item's position and scale are
        // already accounted for. A local point of (30, 10) hits a 100 by 40 item, while (-5, 10)
        // misses it.
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        if (Rect(0.f, 0.f, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

// The tracked item, when it is still one of this menu's children (it may have been removed
// while the touch was going on).
MenuItemImage* Menu::trackedItem() const {
    if (!m_tracked)
        return nullptr;
    const auto& children = getChildren();
    // The pointer is only compared, not followed, since a removed item may already be destroyed.
    bool present = std::find(children.begin(), children.end(), static_cast<Node*>(m_tracked)) !=
                   children.end();
    return present ? m_tracked : nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!m_enabled || !isRunning() || !isVisibleInTree())
        return false;
    MenuItemImage* item = itemForTouch(touch);
    if (!item)
        return false;
    // Only a touch that lands on an item is claimed; returning false above leaves it to other
    // handlers.
    m_tracked = item;
    item->setSelected(true);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItemImage* tracked = trackedItem();
    MenuItemImage* under = itemForTouch(touch);
    if (under == tracked)
        return;
    if (tracked)
        tracked->setSelected(false);
    // Sliding off an item leaves nothing tracked but the touch stays claimed, so sliding back, or
    // onto another item, selects again.
    m_tracked = under;
    if (under)
        under->setSelected(true);
}

void Menu::onTouchEnded(Touch* touch) {
    MenuItemImage* tracked = trackedItem();
    // Tracking is cleared before activate(), whose callback may change the menu or its items.
    // Nothing here touches the menu after that call.
    m_tracked = nullptr;
    if (!tracked)
        return;
    tracked->setSelected(false);
    // The menu and the item must still be enabled and the item still under the finger, so
    // disabling either during the touch stops the tap.
    if (m_enabled && itemForTouch(touch) == tracked)
        tracked->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (MenuItemImage* tracked = trackedItem())
        tracked->setSelected(false);
    m_tracked = nullptr;
}

}  // namespace engine
