// SPDX-License-Identifier: MIT
#include "Interface/Keys/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "TabbixBaseLayer.h"
#include "engine/director/Director.h"
#include "engine/platform/NodeLookup.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"

namespace {

// Layout names, most wanted first.
const char* const kPreferredNames[] = {
    "btn_next",   "btn_retry",   "btn_ok",       "btn_offertake",
    "btn_reback", "btn_reback1", "btn_continue", "btn_startgame",
};
// Order carries no weight here, unlike above: CloseButton takes the first button in reading order
// whose name is any of these.
const char* const kCloseNames[] = {"btn_cancel", "btn_close", "btn_close1"};

// Buttons whose centres differ by less than this height read as one row.
constexpr float kRowHeight = 24.f;

// Starts at the parent and stops at the nearest table; null means no list clips the node, so
// TakesTapNow skips the viewport test.
const engine::TableView* EnclosingTable(const engine::Node* node) {
    for (const engine::Node* up = node->getParent(); up; up = up->getParent())
        if (auto* table = dynamic_cast<const engine::TableView*>(up))
            return table;
    return nullptr;
}

bool OnScreen(engine::Vec2 point) {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    return point.x >= 0.f && point.y >= 0.f && point.x < visible.width && point.y < visible.height;
}

// Only a ControlButton or MenuItemImage can pass; a Menu that is switched off blocks its items
// even when the item itself is still enabled.
bool TakesTapNow(const engine::Node& node) {
    if (!node.isRunning() || !node.isVisibleInTree())
        return false;
    if (auto* button = dynamic_cast<const engine::ControlButton*>(&node)) {
        if (!button->isEnabled() || !button->isTouchEnabled())
            return false;
    } else if (auto* item = dynamic_cast<const engine::MenuItemImage*>(&node)) {
        auto* menu = dynamic_cast<const engine::Menu*>(item->getParent());
        if (!item->isEnabled() || (menu && !menu->isEnabled()))
            return false;
    } else {
        return false;
    }
    const engine::Vec2 centre = engine::sceneCentreOf(node);
    if (!OnScreen(centre))
        return false;
    // The centre is what counts, since that is where the key tap lands: a list row half scrolled
    // out stays reachable until its centre leaves the viewport.
    const engine::TableView* table = EnclosingTable(&node);
    return !table || table->viewportContainsWorldPoint(centre);
}

// Depth-first walk that drops a hidden node with its whole subtree. A visible node that refuses
// taps is not added, but its children are still searched.
void Collect(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node->isVisible())
        return;
    if (TakesTapNow(*node)) {
        out.push_back(node);
        return;  // a button's own children are its looks
    }
    for (engine::Node* child : node->getChildren())
        Collect(child, out);
}

bool NamedAny(const engine::Node& node, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (node.getName() == names[i])
            return true;
    return false;
}

}  // namespace

TabbixBaseLayer* TopmostScreen(engine::Scene* scene) {
    if (!scene)
        return nullptr;
    const auto& children = scene->getChildren();
    // Goes from the back of the child list, so the last drawn comes first; hidden layers and other
    // node types are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* layer = dynamic_cast<TabbixBaseLayer*>(*it);
        if (layer && layer->isVisible())
            return layer;
    }
    return nullptr;
}

std::vector<engine::Node*> FocusableButtons(engine::Node* screen) {
    std::vector<engine::Node*> buttons;
    if (!screen)
        return buttons;
    Collect(screen, buttons);
    std::vector<std::pair<engine::Vec2, engine::Node*>> placed;
    for (engine::Node* button : buttons)
        placed.emplace_back(engine::sceneCentreOf(*button), button);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        // Negating y puts higher buttons first. With 24-point bands, y 470 and 460 both give -20
        // and are ordered by x, while 450 gives -19 and comes after. Fixed bands keep the order
        // consistent for sorting, which a pairwise distance test would not.
        const float rowA = std::floor(-a.first.y / kRowHeight);
        const float rowB = std::floor(-b.first.y / kRowHeight);
        if (rowA != rowB)
            return rowA < rowB;
        return a.first.x < b.first.x;
    });
    std::vector<engine::Node*> ordered;
    for (const auto& entry : placed)
        ordered.push_back(entry.second);
    return ordered;
}

// Names form the outer loop, so priority beats position: btn_continue at index 3 wins over
// btn_startgame at index 0. An empty list also gives 0, so callers must check for that before
// indexing.
size_t PreferredFocus(const std::vector<engine::Node*>& buttons) {
    for (const char* name : kPreferredNames)
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->getName() == name)
                return i;
    return 0;
}

engine::Node* CloseButton(const std::vector<engine::Node*>& buttons) {
    // A window or panel opened inside a screen closes first: its own close button wins
    // over the screen's.
    for (const char* inner : {"btn_offerclose", "btn_quickclose"})
        for (engine::Node* button : buttons)
            if (button->getName() == inner)
                return button;
    for (engine::Node* button : buttons)
        if (NamedAny(*button, kCloseNames, std::size(kCloseNames)))
            return button;
    return nullptr;
}

// Converts two opposite corners; min and fabs keep the origin at the lower left and the size
// non-negative when a negative scale swaps them.
engine::Rect SceneBoundsOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y));
}
