#include "TabbixBaseLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

bool TabbixBaseLayer::init() {
    return engine::Layer::init();
}

bool TabbixBaseLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

bool TabbixBaseLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                     engine::Node* node) {
    (void)target;
    (void)memberName;
    (void)node;
    return false;
}

engine::ControlHandler TabbixBaseLayer::onResolveControlSelector(engine::Ref* target,
                                                                 const std::string& selector) {
    (void)target;
    (void)selector;
    return {};
}

engine::Node* OpenLayoutNode(const std::string& className, engine::NodeLoader* loader,
                             const std::string& fileName, int zOrder, int tag, bool addToScene) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultLibrary();
    if (!library)
        return nullptr;
    library->registerNodeLoader(className, loader);
    engine::LayoutReader reader(library);
    engine::Node* node = reader.readNodeGraphFromFile(fileName, scene);
    if (!node)
        return nullptr;
    if (addToScene && scene)
        scene->addChild(node, zOrder, tag);
    return node;
}
