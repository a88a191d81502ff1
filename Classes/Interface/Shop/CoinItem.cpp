#include "CoinItem.h"

#include "Common/LayerUtil.h"
#include "Interface/Shop/FreshLayers.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"

namespace {
// Coins of the packs at list positions 0 to 5.
constexpr int kPackCoins[] = {15, 35, 60, 130, 210, 300};
}  // namespace

CoinItem* CoinItem::create() {
    return InitAutoreleased(new CoinItem());
}

CoinItem::~CoinItem() {
    ReleaseMember(m_pBtnCoinBuy);
    ReleaseMember(m_pMoneyCount);
    ReleaseMember(m_pMoneyCount2);
    ReleaseMember(m_pSpCoin);
    ReleaseMember(m_pSpDec);
}

bool CoinItem::onAssignMember(engine::Ref* target, const std::string& memberName,
                              engine::Node* node) {
    if (target != this)
        return false;
    if (memberName == "btn_coinbuy")
        return TABBIX_BIND(m_pBtnCoinBuy, engine::ControlButton, node);
    if (memberName == "money_count")
        return TABBIX_BIND(m_pMoneyCount, engine::LabelBMFont, node);
    if (memberName == "money_count2")
        return TABBIX_BIND(m_pMoneyCount2, engine::LabelBMFont, node);
    if (memberName == "sp_coin")
        return TABBIX_BIND(m_pSpCoin, engine::Sprite, node);
    if (memberName == "sp_dec")
        return TABBIX_BIND(m_pSpDec, engine::Sprite, node);
    return false;
}

engine::ControlHandler CoinItem::onResolveControlSelector(engine::Ref* target,
                                                          const std::string& selector) {
    if (target == this && selector == "on_coinbuy")
        return Handler(this, &CoinItem::OnOk);
    return {};
}

void CoinItem::onEnter() {
    SetButtonsPriority({m_pBtnCoinBuy}, -1);
    TabbixBaseLayer::onEnter();
}

void CoinItem::Show() {
    const _tagCoinItem* pack = getPStringData()->GetCoinItem(m_nPosIndex);
    if (!pack)
        return;
    if (m_pMoneyCount)
        m_pMoneyCount->setString(pack->num);
    if (m_pMoneyCount2)
        m_pMoneyCount2->setString(pack->num1);
    if (m_pSpCoin)
        m_pSpCoin->setTexture("ui_cat/" + pack->coin + ".png");
    if (m_pSpDec) {
        const bool hasDescription = !pack->dec.empty();
        if (hasDescription)
            m_pSpDec->setTexture("ui_cat/icon_giftdec_" + pack->dec + ".png");
        m_pSpDec->setVisible(hasDescription);
    }
}

void CoinItem::SwitchControl(bool on) {
    SetButtonsEnabled({m_pBtnCoinBuy}, on);
}

int CoinItem::CoinsForPosition(int position) {
    const int count = int(sizeof(kPackCoins) / sizeof(kPackCoins[0]));
    return position >= 0 && position < count ? kPackCoins[position] : 0;
}

// Positions past the six configured packs sell nothing.
void CoinItem::OnOk(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    const int coins = CoinsForPosition(m_nPosIndex);
    if (coins <= 0)
        return;
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurMoney(record->getCurMoney() + coins);
    FreshLayers();
}
