// Placeholder launch until the frame is built: an empty scene.
#include "AppDelegate.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// Gives the director a 720 x 1280 design resolution and a frame interval of 1/60 s before any
// scene runs, and reports success even when the scene could not be created. Pause requests go on
// to a free function.
bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    director.setDesignResolution(engine::Size(720.f, 1280.f));
    director.setAnimationInterval(1.0 / 60.0);
    if (engine::Scene* scene = engine::Scene::create()) director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {}
void AppDelegate::applicationWillEnterForeground() {}
void AppDelegate::applicationDidRequestPause() { TabbixNativePauseRequest(); }
void TabbixNativePauseRequest() {}
