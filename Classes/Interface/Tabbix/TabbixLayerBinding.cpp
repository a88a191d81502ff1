// The game screen's layout binding: its named members and its button selectors.

#include "Interface/Tabbix/TabbixLayer.h"

bool TabbixLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                 engine::Node* node) {
    if (target != this)
        return false;
    using engine::ControlButton;
    using engine::LabelBMFont;
    using engine::LabelTTF;
    using engine::Scale9Sprite;
    using engine::Sprite;
    if (memberName == "btn_usebreak")
        return TABBIX_BIND(m_pBtnUsebreak, ControlButton, node);
    if (memberName == "btn_usenell")
        return TABBIX_BIND(m_pBtnUsenell, ControlButton, node);
    if (memberName == "btn_usechange")
        return TABBIX_BIND(m_pBtnUsechange, ControlButton, node);
    if (memberName == "btn_pause")
        return TABBIX_BIND(m_pBtnPause, ControlButton, node);
    if (memberName == "btn_addcoin")
        return TABBIX_BIND(m_pBtnAddCoin, ControlButton, node);
    if (memberName == "bmf_mission")
        return TABBIX_BIND(m_pBmfMission, LabelBMFont, node);
    if (memberName == "bmf_score1")
        return TABBIX_BIND(m_pBmfScore1, LabelBMFont, node);
    if (memberName == "bmf_score2")
        return TABBIX_BIND(m_pBmfScore2, LabelBMFont, node);
    if (memberName == "bmf_mubiaofen")
        return TABBIX_BIND(m_pBmfMubiaofen, LabelBMFont, node);
    if (memberName == "bmf_dangqianfen")
        return TABBIX_BIND(m_pBmfDangqianfen, LabelBMFont, node);
    if (memberName == "bmf_coin")
        return TABBIX_BIND(m_pBmfCoin, LabelBMFont, node);
    if (memberName == "dangqianfen_lb")
        return TABBIX_BIND(m_pDangqianfenLb, LabelTTF, node);
    if (memberName == "ttf_ins")
        return TABBIX_BIND(m_pTtfIns, LabelTTF, node);
    if (memberName == "guanka_lb")
        return TABBIX_BIND(m_pGuankaLb, LabelTTF, node);
    if (memberName == "dangqianccs")
        return TABBIX_BIND(m_pDangqianccs, Scale9Sprite, node);
    if (memberName == "mubiao_ccs")
        return TABBIX_BIND(m_pMubiaoCcs, Scale9Sprite, node);
    if (memberName == "sp_clear")
        return TABBIX_BIND(m_pSpClear, Sprite, node);
    if (memberName == "guank_ccs")
        return TABBIX_BIND(m_pGuankCcs, Sprite, node);
    return false;
}

engine::ControlHandler TabbixLayer::onResolveControlSelector(engine::Ref* target,
                                                             const std::string& selector) {
    if (target != this)
        return {};
    using namespace std::placeholders;
    if (selector == "on_usebreak")
        return std::bind(&TabbixLayer::OnUsebreak, this, _1, _2);
    if (selector == "on_usenell")
        return std::bind(&TabbixLayer::OnUsenell, this, _1, _2);
    if (selector == "on_usechange")
        return std::bind(&TabbixLayer::OnUsechange, this, _1, _2);
    if (selector == "on_pause")
        return std::bind(&TabbixLayer::OnPause, this, _1, _2);
    if (selector == "on_addcoin")
        return std::bind(&TabbixLayer::OnAddCoin, this, _1, _2);
    return {};
}
