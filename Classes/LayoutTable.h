// SPDX-License-Identifier: MIT
#pragma once
// What a layout-built layer declares about its layout instead of writing it out: the
// members the layout binds by name, with what the layer does with each button, and the
// selectors its buttons call. The base layer binds, holds, releases, prioritises and
// switches from these rows, so a layer lists its names once:
//   static const LayoutTable table{
//       {{"btn_close", &HelpLayer::m_pBtnClose, kTouchFirst | kSwitched}},
//       {{"on_close", &HelpLayer::OnClose}}};

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

class TabbixBaseLayer;

/// What the base layer does with a bound member besides holding a reference to it. Both
/// act only on members that are buttons.
enum LayoutMemberFlags : unsigned {
    kBindOnly = 0,
    /// Gets the table's button priority as the layer enters, ahead of its children.
    kTouchFirst = 1u << 0,
    /// Enabled and disabled by SwitchControl.
    kSwitched = 1u << 1,
};

struct LayoutMember {
    /// Stores `node` in the layer's field when it is of the field's class, else stores
    /// null; returns what it stored.
    using Assign = std::function<engine::Node*(TabbixBaseLayer&, engine::Node*)>;

    // The row's own file and line (where the layer declares it) name a member of the
    // wrong kind in the log, as a hand-written bind would.
    template <class L, class T>
    LayoutMember(const char* memberName, T* L::*field, unsigned memberFlags = kBindOnly,
                 const char* rowFile = __builtin_FILE(), int rowLine = __builtin_LINE())
        : name(memberName),
          flags(memberFlags),
          file(rowFile),
          line(rowLine),
          assign([field](TabbixBaseLayer& layer, engine::Node* node) -> engine::Node* {
              T* typed = dynamic_cast<T*>(node);
              static_cast<L&>(layer).*field = typed;
              return typed;
          }) {}

    /// A row for one element of an array field, such as the three stars of a dialog:
    ///   {"sp_win2", &GameWin::m_pSpWin, 1}
    template <class L, class T, std::size_t N>
    LayoutMember(const char* memberName, T* (L::*array)[N], std::size_t index,
                 unsigned memberFlags = kBindOnly, const char* rowFile = __builtin_FILE(),
                 int rowLine = __builtin_LINE())
        : name(memberName),
          flags(memberFlags),
          file(rowFile),
          line(rowLine),
          assign([array, index](TabbixBaseLayer& layer, engine::Node* node) -> engine::Node* {
              // An index past the array binds nothing (and is logged as a wrong kind).
              if (index >= N)
                  return nullptr;
              T* typed = dynamic_cast<T*>(node);
              (static_cast<L&>(layer).*array)[index] = typed;
              return typed;
          }) {}

    std::string name;
    unsigned flags;
    const char* file;
    int line;
    Assign assign;
};

struct LayoutSelector {
    using Call = std::function<void(TabbixBaseLayer&, engine::Ref*, engine::ControlEvent)>;

    template <class L>
    LayoutSelector(const char* selectorName, void (L::*method)(engine::Ref*, engine::ControlEvent))
        : name(selectorName),
          call([method](TabbixBaseLayer& layer, engine::Ref* sender, engine::ControlEvent event) {
              (static_cast<L&>(layer).*method)(sender, event);
          }) {}

    std::string name;
    Call call;
};

struct LayoutTable {
    std::vector<LayoutMember> members;
    std::vector<LayoutSelector> selectors;
    /// The touch priority of the kTouchFirst buttons: below the layer's own claim, so a
    /// button is asked before the dialog swallows the touch.
    int buttonPriority = -1;
};
