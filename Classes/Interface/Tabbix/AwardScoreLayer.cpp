// SPDX-License-Identifier: MIT
#include "Interface/Tabbix/AwardScoreLayer.h"

#include "Common/LayerUtil.h"
#include "Common/StringUtil.h"

// Binds one label from the layout and writes the score into it; SetScore has an effect only after
// that binding, and earlier scores are not kept.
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
