// SPDX-License-Identifier: MIT
#include "engine/platform/web/BrowserControl.h"

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/NodeLookup.h"
#include "engine/scene/Scene.h"

namespace engine {

void BrowserControl::tap(Vec2 viewPoint) {
    m_pointer.tap(viewPoint);
}

// Searches the running scene and taps the centre of the node it finds. True means only that the
// tap was sent, not that the node reacted to it; false means no visible node had the name and
// nothing was tapped.
bool BrowserControl::press(const std::string& name) {
    Director& director = Director::instance();
    Node* node = findTopmostVisibleNamed(director.getRunningScene(), name);
    if (!node)
        return false;
    // The centre is in scene coordinates, while the pointer takes view points.
    m_pointer.tap(director.convertToUI(sceneCentreOf(*node)));
    return true;
}

void BrowserControl::pauseRequest() {
    m_app.applicationDidRequestPause();
}

void BrowserControl::key(Key key) {
    m_app.applicationDidPressKey(key);
}

bool BrowserControl::shot(const std::string& path) {
    log("page: no screenshot \"%s\" in a browser", path.c_str());
    return false;
}

}  // namespace engine
