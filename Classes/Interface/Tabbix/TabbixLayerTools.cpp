// SPDX-License-Identifier: MIT
// The game screen's tool buttons, their count badges, the instruction line, the coin label
// and the coin offer opened from the screen.

#include "Common/FitText.h"
#include "Common/GameConstants.h"
#include "Common/StringUtil.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// The tag is looked up among one button's children, so the same number serves all three tool
// buttons. AddBadge sets it and RefreshBadge finds the badge by it.
constexpr int kBadgeTag = 101;
// The count inside the 40-point badge, and the coin number between the coin picture and the
// plus button of its frame (TabbixLayer.xml draws it at 0.85).
constexpr float kBadgeTextRoom = 30.f;
constexpr float kCoinTextRoom = 100.f;
constexpr float kCoinTextScale = 0.85f;
constexpr int kHammerText = 140;
constexpr int kChangeColorText = 141;
constexpr int kResetText = 142;
const char* const kResetTipTimer = "StartUsenellTextTipCallback";

void PlayToolClick() {
    engine::Audio::instance().playEffect("sounds/e_clickpop.mp3");
}

// A badge sprite at 4/5 of the button's size holding a count label at (20, 20); null when
// the button is unbound or the picture is missing.
engine::LabelTTF* AddBadge(engine::ControlButton* button, int count, int labelZ, bool leftAligned) {
    if (!button)
        return nullptr;
    engine::Sprite* badge = engine::Sprite::create("ui_cat/point.png");
    if (!badge)
        return nullptr;
    const engine::Size size = button->getContentSize();
    badge->setPosition(0.8f * size.width, 0.8f * size.height);
    button->addChild(badge, 0, kBadgeTag);
    engine::LabelTTF* label = engine::LabelTTF::create(ConvertToStr(count), "", 24.f);
    if (!label)
        return nullptr;
    if (leftAligned)
        label->setHorizontalAlignment(engine::TextAlignment::Left);
    label->setPosition(20.f, 20.f);
    FitLabelWidth(label, kBadgeTextRoom, 1.f);
    badge->addChild(label, labelZ);
    return label;
}

void RefreshBadge(engine::ControlButton* button, engine::LabelTTF* label, int count) {
    // A tool without a label has no badge to refresh. At a count of 0 the badge and label are
    // hidden and the old text stays; the text is rewritten and fitted again once the count is
    // above 0.
    if (!label)
        return;
    const bool shown = count > 0;
    if (button)
        if (engine::Node* badge = button->getChildByTag(kBadgeTag))
            badge->setVisible(shown);
    label->setVisible(shown);
    if (shown) {
        label->setString(ConvertToStr(count));
        FitLabelWidth(label, kBadgeTextRoom, 1.f);
    }
}

void ScaleBack(engine::ControlButton* button) {
    // The pulse repeats forever, so it has to be stopped before the button is scaled back, or both
    // actions would set the scale at once.
    button->stopAllActions();
    button->runAction(engine::ScaleTo::create(0.3f, 1.f));
}

}  // namespace

// A badge is made once per tool, and only for a count above 0. Update() changes existing badges
// but makes none, so a tool that had a count of 0 here gets its badge from a later call of this
// method.
void TabbixLayer::CreateCountBadges() {
    TabbixDataMgr* record = getTabbixDataMgr();
    if (!m_pHammerCountLabel && record->getHammerCount() > 0)
        m_pHammerCountLabel = AddBadge(m_pBtnUsebreak, record->getHammerCount(), 0, false);
    if (!m_pResetCountLabel && record->getResetCount() > 0)
        m_pResetCountLabel = AddBadge(m_pBtnUsenell, record->getResetCount(), 20, false);
    if (!m_pChangeColorCountLabel && record->getChangeColorCount() > 0)
        m_pChangeColorCountLabel =
            AddBadge(m_pBtnUsechange, record->getChangeColorCount(), 0, true);
}

void TabbixLayer::RefreshAfterGrant() {
    SwitchControl(true);
    Update();
    ShowCoin(getTabbixDataMgr()->getCurMoney());
}

void TabbixLayer::Update() {
    TabbixDataMgr* record = getTabbixDataMgr();
    RefreshBadge(m_pBtnUsebreak, m_pHammerCountLabel, record->getHammerCount());
    RefreshBadge(m_pBtnUsenell, m_pResetCountLabel, record->getResetCount());
    RefreshBadge(m_pBtnUsechange, m_pChangeColorCountLabel, record->getChangeColorCount());
}

void TabbixLayer::ShowCoin(int coins) {
    if (m_pBmfCoin) {
        m_pBmfCoin->setString(ConvertToStr(coins));
        FitLabelWidth(m_pBmfCoin, kCoinTextRoom, kCoinTextScale);
    }
}

// Only the hammer and colour buttons are handled, as the reset button is never pulsed here. Call
// this before PulseButton, not after it, because it stops every action on the button. The colour
// button's branch also clears the board's tile selection.
void TabbixLayer::ClearBtnsAction() {
    if (m_pBtnUsebreak)
        ScaleBack(m_pBtnUsebreak);
    if (m_pBtnUsechange) {
        ScaleBack(m_pBtnUsechange);
        if (m_pBoard)
            m_pBoard->clearStarSel();
    }
}

void TabbixLayer::ShowInstruction(int textId) {
    if (!m_pTtfIns)
        return;
    m_pTtfIns->setString(getPStringData()->GetData(textId));
    m_pTtfIns->setVisible(true);
}

void TabbixLayer::HideInstruction() {
    if (!m_pTtfIns)
        return;
    m_pTtfIns->setVisible(false);
    m_pTtfIns->setString("");
}

void TabbixLayer::PulseButton(engine::ControlButton* button) {
    if (!button)
        return;
    // One cycle lasts 1.4 s: 0.7 s growing by a factor of 1.1 and 0.7 s shrinking by its inverse.
    // Both are relative, so the button ends each cycle at the scale it started from.
    engine::ScaleBy* grow = engine::ScaleBy::create(0.7f, 1.1f);
    auto* shrink = dynamic_cast<engine::ActionInterval*>(grow->reverse());
    if (!shrink)
        return;
    button->runAction(engine::RepeatForever::create(engine::Sequence::create({grow, shrink})));
}

// The tip needs no tap to close: the timer's first tick, after one second, removes the timer and
// hides the instruction line.
void TabbixLayer::StartUsenellTextTip() {
    ShowInstruction(kResetText);
    schedule(
        kResetTipTimer, [this](float dt) { StartUsenellTextTipCallback(dt); }, 1.f);
}

void TabbixLayer::StartUsenellTextTipCallback(float dt) {
    (void)dt;
    unschedule(kResetTipTimer);
    HideInstruction();
}

bool TabbixLayer::OpenCoinShow(int mode, int zOrder) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // One offer at a time: a second one would stack on the first.
    if (!scene || scene->getChildByTag(kTagCoinShow))
        return false;
    auto* offer = OpenLayer<CoinShowLayer>("CoinShowLayer", "CoinShowLayer", zOrder, kTagCoinShow);
    if (!offer)
        return false;
    // From here on the offer exists. Controls are switched off only now, so the early returns
    // above leave the screen usable; RefreshAfterGrant() switches them on again.
    offer->SetOpener(this);
    offer->SetMode(mode);
    SwitchControl(false);
    return true;
}

// False without a board, so the button handlers can use m_pBoard unchecked once this has returned
// true.
bool TabbixLayer::ToolsAnswer() const {
    // A second tap while a tool's effect plays would pay for it again, or disarm a tool
    // whose strike is already under way; over a level result there is nothing to play.
    return m_pBoard && !m_pBoard->isEliminating() && !m_pBoard->IsToolEffectRunning() &&
           !IsShowingResult();
}

void TabbixLayer::OnAddCoin(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    OpenCoinShow(CoinShowLayer::kModeDefault, 5);
}

void TabbixLayer::OnUsebreak(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlayToolClick();
    // The hint is told about the tap before any check, so a press that the tool ignores still
    // counts as player action.
    m_hint.onPlayerAction();
    if (!ToolsAnswer())
        return;
    // Outside plain play a press can only cancel. If the board does not cancel the hammer, the
    // press changes neither the instruction nor the buttons.
    if (!m_pBoard->InPlainPlay()) {
        // Pressed again while the hammer is raised: put it down.
        if (m_pBoard->cancelTool(BoardTool::Hammer)) {
            HideInstruction();
            ClearBtnsAction();
        }
        return;
    }
    TabbixDataMgr* record = getTabbixDataMgr();
    ClearBtnsAction();
    // Either a hammer in stock or enough coins will do, so the offer opens only when both are
    // lacking. This handler takes no payment; it only arms the tool through useHammer().
    if (record->getHammerCount() < 1 && record->getCurMoney() < kToolPrice) {
        OpenCoinShow(CoinShowLayer::kModeDefault, 5);
        return;
    }
    ShowInstruction(kHammerText);
    PulseButton(m_pBtnUsebreak);
    m_pBoard->useHammer();
}

void TabbixLayer::OnUsechange(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlayToolClick();
    m_hint.onPlayerAction();
    if (!ToolsAnswer())
        return;
    if (!m_pBoard->InPlainPlay()) {
        // Pressed again while the palette waits: close it.
        if (m_pBoard->cancelTool(BoardTool::ChangeColor)) {
            HideInstruction();
            // The banner is a child of this layer, so it has to be removed here along with the
            // instruction.
            removeChildByTag(kPaletteBannerTag);
            ClearBtnsAction();
        }
        return;
    }
    TabbixDataMgr* record = getTabbixDataMgr();
    // Stock is tested before coins: a player holding one colour change gets the palette even with
    // 0 coins. Nothing is deducted in this handler.
    if (record->getChangeColorCount() >= 1) {
        ShowInstruction(kChangeColorText);
        ClearBtnsAction();
    } else if (record->getCurMoney() < kToolPrice) {
        OpenCoinShow(CoinShowLayer::kModeDefault, 5);
        return;
    } else {
        ShowInstruction(kChangeColorText);
    }
    PulseButton(m_pBtnUsechange);
    // The board receives the button's position for the colour choice, or the origin when the
    // button is unbound.
    m_pBoard->OnChangeColor(m_pBtnUsechange ? m_pBtnUsechange->getPosition() : engine::Vec2());
}

void TabbixLayer::OnUsenell(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlayToolClick();
    m_hint.onPlayerAction();
    // The reset acts at once and has no armed stage to cancel, so outside plain play the press is
    // simply ignored.
    if (!ToolsAnswer() || !m_pBoard->InPlainPlay())
        return;
    TabbixDataMgr* record = getTabbixDataMgr();
    if (record->getResetCount() >= 1) {
        StartUsenellTextTip();
        ClearBtnsAction();
        if (m_pBtnUsenell && record->getResetCount() > 0) {
            // The reset is paid for in this handler, from stock first. With one left, the count
            // drops to 0 and Update() hides the badge before the board is reset; no coins are
            // touched.
            record->setResetCount(record->getResetCount() - 1);
            Update();
        }
        m_pBoard->useReset();
        return;
    }
    ClearBtnsAction();
    // This check keeps the balance from going below 0 when kToolPrice is subtracted below. A
    // balance equal to the price is enough and leaves 0.
    if (record->getCurMoney() < kToolPrice) {
        OpenCoinShow(CoinShowLayer::kModeDefault, 5);
        return;
    }
    StartUsenellTextTip();
    m_pBoard->useReset();
    record->setCurMoney(record->getCurMoney() - kToolPrice);
    ShowCoin(record->getCurMoney());
}
