// SPDX-License-Identifier: MIT
// The game screen's layout binding: its named members and its button selectors.

#include "Interface/Tabbix/TabbixLayer.h"

const LayoutTable* TabbixLayer::GetLayoutTable() const {
    // The tool and pause buttons come before the screen's own touches; the coin button
    // keeps the default priority. All five are switched together.
    static const LayoutTable table{
        {
            {"btn_usebreak", &TabbixLayer::m_pBtnUsebreak, kTouchFirst | kSwitched},
            {"btn_usenell", &TabbixLayer::m_pBtnUsenell, kTouchFirst | kSwitched},
            {"btn_usechange", &TabbixLayer::m_pBtnUsechange, kTouchFirst | kSwitched},
            {"btn_pause", &TabbixLayer::m_pBtnPause, kTouchFirst | kSwitched},
            {"btn_addcoin", &TabbixLayer::m_pBtnAddCoin, kSwitched},
            {"bmf_mission", &TabbixLayer::m_pBmfMission},
            {"bmf_score1", &TabbixLayer::m_pBmfScore1},
            {"bmf_score2", &TabbixLayer::m_pBmfScore2},
            {"bmf_mubiaofen", &TabbixLayer::m_pBmfMubiaofen},
            {"bmf_dangqianfen", &TabbixLayer::m_pBmfDangqianfen},
            {"bmf_coin", &TabbixLayer::m_pBmfCoin},
            {"dangqianfen_lb", &TabbixLayer::m_pDangqianfenLb},
            {"ttf_ins", &TabbixLayer::m_pTtfIns},
            {"guanka_lb", &TabbixLayer::m_pGuankaLb},
            {"dangqianccs", &TabbixLayer::m_pDangqianccs},
            {"mubiao_ccs", &TabbixLayer::m_pMubiaoCcs},
            {"sp_clear", &TabbixLayer::m_pSpClear},
            {"guank_ccs", &TabbixLayer::m_pGuankCcs},
        },
        {
            {"on_usebreak", &TabbixLayer::OnUsebreak},
            {"on_usenell", &TabbixLayer::OnUsenell},
            {"on_usechange", &TabbixLayer::OnUsechange},
            {"on_pause", &TabbixLayer::OnPause},
            {"on_addcoin", &TabbixLayer::OnAddCoin},
        }};
    return &table;
}
