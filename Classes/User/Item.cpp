// SPDX-License-Identifier: MIT
#include "Item.h"

#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/base/Log.h"

namespace {

enum ItemCode {
    kItemHammer = 200,
    kItemChangeColor = 201,
    kItemReset = 202,
    kItemLife = 203,
    kItemCoins = 300,
};

void Grant(int code, int count) {
    TabbixDataMgr* record = getTabbixDataMgr();
    switch (code) {
        case kItemHammer:
            record->setHammerCount(record->getHammerCount() + count);
            break;
        case kItemChangeColor:
            record->setChangeColorCount(record->getChangeColorCount() + count);
            break;
        case kItemReset:
            record->setResetCount(record->getResetCount() + count);
            break;
        case kItemLife:
            record->setLifeItemCount(record->getLifeItemCount() + count);
            break;
        case kItemCoins:
            record->setCurMoney(record->getCurMoney() + count);
            break;
        default:
            break;
    }
}

}  // namespace

void Item::AddGift(int giftId) {
    const _tagShopGift* gift = getPStringData()->GetShopGift(giftId);
    if (!gift)
        return;
    // A pack's coins and tools are one grant: stored together or not at all.
    TabbixDataMgr::WriteGroup group(getTabbixDataMgr());
    for (const _tagGiftData& entry : gift->items) {
        // A developer's trace of each entry granted; off unless debug logging is on.
        engine::logDebug("11111111111111111------------------%d", entry.itemconfid);
        Grant(entry.itemconfid, entry.num);
    }
}
