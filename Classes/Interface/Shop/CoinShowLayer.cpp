#include "CoinShowLayer.h"

#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "User/TabbixDataMgr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kLevelStartDelay = 0.1f;
}

CoinShowLayer* CoinShowLayer::create() {
    return InitAutoreleased(new CoinShowLayer());
}

CoinShowLayer::~CoinShowLayer() {
    ReleaseMember(m_pBtnReback);
    ReleaseMember(m_pBtnClose);
}

bool CoinShowLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) {
    if (target != this)
        return false;
    if (memberName == "btn_reback")
        return TABBIX_BIND(m_pBtnReback, engine::ControlButton, node);
    if (memberName == "btn_close")
        return TABBIX_BIND(m_pBtnClose, engine::ControlButton, node);
    return false;
}

engine::ControlHandler CoinShowLayer::onResolveControlSelector(engine::Ref* target,
                                                               const std::string& selector) {
    if (target != this)
        return {};
    if (selector == "on_reback")
        return Handler(this, &CoinShowLayer::OnGetAward);
    if (selector == "on_close")
        return Handler(this, &CoinShowLayer::OnClose);
    return {};
}

void CoinShowLayer::onEnter() {
    SetButtonsPriority({m_pBtnReback, m_pBtnClose}, -1);
    TabbixBaseLayer::onEnter();
}

void CoinShowLayer::SwitchControl(bool on) {
    SetButtonsEnabled({m_pBtnReback}, on);
}

void CoinShowLayer::OnGetAward(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurMoney(record->getCurMoney() + kGrantCoins);
    if (m_nMode == kModeFromFail)
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            if (auto* fail = scene->getChildByTagAs<GameFailLayer>(kTagGameFail))
                fail->SetOfferTaken(true);
    FreshLayers();
}

void CoinShowLayer::OnClose(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    m_opener.Release();
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        if (m_nMode == kModeFromFail) {
            if (auto* fail = scene->getChildByTagAs<GameFailLayer>(kTagGameFail))
                fail->OnCoinOfferClosed();
        } else if (m_nMode == kModeLevelStart) {
            if (auto* game = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer))
                game->OnStart_Delay(kLevelStartDelay);
        }
    }
    removeFromParent();
}
