// SPDX-License-Identifier: MIT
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

const LayoutTable* CoinItem::GetLayoutTable() const {
    // Built on the first call and shared by every cell; that works because the entries name
    // members of the class, not fields of one object.
    static const LayoutTable table{
        {
            {"btn_coinbuy", &CoinItem::m_pBtnCoinBuy, kTouchFirst | kSwitched},
            {"money_count", &CoinItem::m_pMoneyCount},
            {"money_count2", &CoinItem::m_pMoneyCount2},
            {"sp_coin", &CoinItem::m_pSpCoin},
            {"sp_dec", &CoinItem::m_pSpDec},
        },
        {
            {"on_coinbuy", &CoinItem::OnOk},
        }};
    return &table;
}

// SetPosIndex must come first, since the position picks the pack. The method can run again on a
// cell that already showed another pack, so what it writes has to replace the earlier pack's
// state.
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
        // Set both ways, not only hidden: a reused cell whose last pack had no description would
        // otherwise keep the sprite hidden for a pack that has one.
        m_pSpDec->setVisible(hasDescription);
    }
}

int CoinItem::CoinsForPosition(int position) {
    // The count follows the array, so position 2 gives 60, while -1 and 6 both give 0.
    const int count = int(sizeof(kPackCoins) / sizeof(kPackCoins[0]));
    return position >= 0 && position < count ? kPackCoins[position] : 0;
}

// Positions past the six configured packs sell nothing.
void CoinItem::OnOk(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    // The amount comes from kPackCoins, whereas Show() takes its labels from the configured pack,
    // so a change to one needs the matching change in the other.
    const int coins = CoinsForPosition(m_nPosIndex);
    if (coins <= 0)
        return;
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurMoney(record->getCurMoney() + coins);
    FreshLayers();
}
