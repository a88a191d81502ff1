// SPDX-License-Identifier: MIT
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

// Builds the root node in two phases; a failed init deletes it directly, since only a successful
// one is handed to autorelease.
Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Director::instance().getDesignResolution());
    return true;
}

}  // namespace engine
