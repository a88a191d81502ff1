// SPDX-License-Identifier: MIT
#pragma once
// One-item picture menus. A Menu is a targeted, swallowing touch handler (priority set by
// `setTouchPriority`, default 0) over its MenuItemImage children; a tap released on an
// enabled item calls the item's callback with the item.

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/touch/Touch.h"

namespace engine {

class Sprite;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    /// Null (one log line) when the normal image cannot be read.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setSelected(bool selected);
    void activate();

protected:
    MenuItemImage();
    Sprite* m_normal = nullptr;
    Sprite* m_selected = nullptr;
    Callback m_callback;
    bool m_enabled = true;
};

class Menu : public Node, public TouchDelegate {
public:
    /// A menu at (0, 0) holding `item` (may be null: an empty menu).
    static Menu* create(MenuItemImage* item);
    void setTouchPriority(int priority);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Menu();
    ~Menu() override;
    MenuItemImage* itemForTouch(Touch* touch) const;
    MenuItemImage* trackedItem() const;
    MenuItemImage* m_tracked = nullptr;
    int m_priority = 0;
    bool m_enabled = true;
    bool m_registered = false;
};

}  // namespace engine
