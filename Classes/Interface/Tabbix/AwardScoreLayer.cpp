#include "Interface/Tabbix/AwardScoreLayer.h"

#include "Common/GameTypes.h"
#include "Common/StringUtil.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

AwardScoreLayer* AwardScoreLayer::create() {
    auto* layer = new AwardScoreLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

AwardScoreLayer::~AwardScoreLayer() {
    if (m_pBmfScoe)
        m_pBmfScoe->release();
}

bool AwardScoreLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                     engine::Node* node) {
    if (target != this)
        return false;
    if (memberName == "bmf_scoe")
        return TABBIX_BIND(m_pBmfScoe, engine::LabelBMFont, node);
    return false;
}

void AwardScoreLayer::SetScore(int score) {
    if (m_pBmfScoe)
        m_pBmfScoe->setString(ConvertToStr(score));
}

void HideAwardOverlay() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    auto* screen = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer);
    if (!screen)
        return;
    if (auto* overlay = screen->getChildByTagAs<AwardScoreLayer>(kTagAwardScore))
        overlay->setVisible(false);
}
