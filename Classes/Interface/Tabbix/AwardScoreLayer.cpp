#include "Interface/Tabbix/AwardScoreLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Common/StringUtil.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

AwardScoreLayer* AwardScoreLayer::create() {
    return InitAutoreleased(new AwardScoreLayer());
}

const LayoutTable* AwardScoreLayer::GetLayoutTable() const {
    static const LayoutTable table{{{"bmf_scoe", &AwardScoreLayer::m_pBmfScoe}}, {}};
    return &table;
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
