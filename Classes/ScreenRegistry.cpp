// SPDX-License-Identifier: MIT
#include "ScreenRegistry.h"

#include <map>

#include "TabbixBaseLayer.h"
#include "engine/base/Log.h"

namespace {

// Maps class names to functions that make a loader, so OpenScreen can build a screen whose class
// its caller never includes. Registration has to come first: an unknown name is logged and opens
// nothing.
std::map<std::string, ScreenLoaderMaker>& Registry() {
    // Built on first use, so registration does not depend on static initialisation order.
    static std::map<std::string, ScreenLoaderMaker> registry;
    return registry;
}

}  // namespace

void RegisterScreen(const std::string& className, ScreenLoaderMaker makeLoader) {
    Registry()[className] = makeLoader;
}

engine::Node* OpenScreen(const std::string& className, const std::string& fileName, int zOrder,
                         int tag) {
    const auto found = Registry().find(className);
    if (found == Registry().end() || !found->second) {
        engine::log("screen: no screen registered under \"%s\"", className.c_str());
        return nullptr;
    }
    return OpenLayoutNode(className, found->second(), fileName, zOrder, tag);
}
