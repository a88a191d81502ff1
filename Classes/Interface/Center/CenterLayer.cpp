// SPDX-License-Identifier: MIT
#include "CenterLayer.h"

#include <cstdint>

#include "Common/FitText.h"
#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Common/StringUtil.h"
#include "Interface/Center/HelpLayer.h"
#include "Interface/Shop/CoinLayer.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Shop/GhostLayer.h"
#include "Interface/Shop/ShopLayer.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "SceneRoot.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Runs the main menu: one table binds the layout's parts and handlers, entering the stage fills
// the labels from the player record, and a tap opens the game screen or a dialog. The record also
// decides whether Continue is enabled, whether the reward shows and whether sound is heard.
// Opening a dialog switches the menu's controls off and names the menu as its opener, while moving
// to a newly made game screen removes the menu from the scene.
constexpr int kTextIdPrefix = 170;
// The coin number between the coin picture and the plus button of its frame
// (CenterLayer.xml draws it at 0.85).
constexpr float kCoinTextRoom = 124.f;
constexpr float kCoinTextScale = 0.85f;
constexpr int kDialogZOrder = 5;
constexpr int kGameZOrder = 2;
constexpr int kMenuButtonPriority = -1;
// The reward comes back once a full week has passed since it was last taken.
constexpr int64_t kAwardIntervalSeconds = 604799;

// Selects which resume call ReopenGame makes on a new game screen. The header cannot name a type
// from this unnamed namespace, so ReopenGame takes the value as an int.
enum ResumeKind { kResumeBoard, kResumeSuccess, kResumeFailed };

int32_t Now() {
    return engine::Director::instance().getClock().secondsNow();
}

engine::Scene* RunningScene() {
    return engine::Director::instance().getRunningScene();
}

// A null node is a part the layout did not supply; it simply stays without animation.
void RunForever(engine::Node* node, engine::ActionInterval* sequence) {
    if (node)
        node->runAction(engine::RepeatForever::create(sequence));
}

engine::ActionInterval* SquashSlow() {
    using engine::ScaleBy;
    using engine::ScaleTo;
    // One round lasts 2.5 s, the final second at rest. ScaleBy multiplies the current scale, so
    // each one must start from 1; the ScaleTo steps back to 1 keep the rounds from drifting.
    return engine::Sequence::create(
        {ScaleBy::create(0.5f, 1.06f, 0.94f), ScaleTo::create(0.3f, 0.97f, 1.03f),
         ScaleTo::create(0.1f, 1.f, 1.f), ScaleBy::create(0.2f, 1.04f, 0.97f),
         ScaleTo::create(0.2f, 0.98f, 1.015f), ScaleTo::create(0.2f, 1.f, 1.f),
         engine::DelayTime::create(1.f)});
}

engine::ActionInterval* SquashFast() {
    using engine::ScaleTo;
    // A round of 1.4 s with absolute scales throughout, so it ends at exactly 1 whatever scale the
    // node had before.
    return engine::Sequence::create(
        {ScaleTo::create(0.6f, 1.06f, 0.95f), ScaleTo::create(0.3f, 0.98f, 1.03f),
         ScaleTo::create(0.25f, 1.f, 1.f), engine::DelayTime::create(0.25f)});
}

engine::ActionInterval* Pulse() {
    // Growth is relative and then reversed, so a node returns to the scale it started with, which
    // need not be 1.
    engine::ScaleBy* grow = engine::ScaleBy::create(0.7f, 1.05f);
    auto* shrink = dynamic_cast<engine::ActionInterval*>(grow->reverse());
    if (!shrink)
        return grow;
    return engine::Sequence::create({grow, shrink});
}

}  // namespace

CenterLayer* CenterLayer::create() {
    return InitAutoreleased(new CenterLayer());
}

bool CenterLayer::init() {
    if (!TabbixBaseLayer::init())
        return false;
    CreateQuickOfferButton();
    CreateUnsavedNotice();
    return true;
}

// ---- layout binding ------------------------------------------------------------------

const LayoutTable* CenterLayer::GetLayoutTable() const {
    // Built on the first call and shared by all menus, which works because it holds pointers to
    // members and not to objects. btn_continue has no kSwitched flag: its state also depends on
    // the record, so SwitchControl below handles it.
    static const LayoutTable table{
        {
            {"btn_startgame", &CenterLayer::m_pBtnStartGame, kTouchFirst | kSwitched},
            {"btn_continue", &CenterLayer::m_pBtnContinue, kTouchFirst},
            {"btn_shop", &CenterLayer::m_pBtnShop, kTouchFirst | kSwitched},
            {"btn_coin", &CenterLayer::m_pBtnCoin, kTouchFirst | kSwitched},
            {"btn_gift", &CenterLayer::m_pBtnGift, kTouchFirst | kSwitched},
            {"btn_reward", &CenterLayer::m_pBtnReward, kTouchFirst | kSwitched},
            {"btn_help", &CenterLayer::m_pBtnHelp, kTouchFirst | kSwitched},
            {"btn_set", &CenterLayer::m_pBtnSet, kTouchFirst | kSwitched},
            {"sp_setpao", &CenterLayer::m_pSpSetPao},
            {"close_pop", &CenterLayer::m_pClosePop},
            {"sp_light2", &CenterLayer::m_pSpLight2},
            {"bmf_coin", &CenterLayer::m_pBmfCoin},
            {"bmf_highscore", &CenterLayer::m_pBmfHighScore},
            {"ttf_id", &CenterLayer::m_pTtfId},
        },
        {
            {"on_startgame", &CenterLayer::OnStartGame},
            {"on_continue", &CenterLayer::OnContinue},
            {"on_shop", &CenterLayer::OnShop},
            {"on_coin", &CenterLayer::OnCoin},
            {"on_gift", &CenterLayer::OnGift},
            {"on_reward", &CenterLayer::OnReward},
            {"on_help", &CenterLayer::OnHelp},
            {"on_set", &CenterLayer::OnSet},
            {"on_energy", &CenterLayer::OnEnergy},
            {"on_bag", &CenterLayer::OnBag},
            {"on_net", &CenterLayer::OnNet},
            {"on_msg", &CenterLayer::OnMessage},
        },
        kMenuButtonPriority};
    return &table;
}

// ---- entering the stage --------------------------------------------------------------

void CenterLayer::onEnter() {
    TabbixBaseLayer::onEnter();
    TabbixDataMgr* record = getTabbixDataMgr();
    auto& audio = engine::Audio::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("sounds/enter_game.mp3", true);

    SetUserId(getPStringData()->GetData(kTextIdPrefix) + record->getUserId());
    // "Player ID:" with nothing after it reads as a fault: the line shows only with an id.
    if (m_pTtfId)
        m_pTtfId->setVisible(!record->getUserId().empty());
    RefreshHighScore();
    SetMoney(record->getCurMoney());
    StartIdleAnimations();
    // Checked on each entry, since the record may have gained or lost a saved game while the menu
    // was away.
    if (m_pBtnContinue)
        m_pBtnContinue->setEnabled(CheckCanResume());
    Update();
    // The stored value counts as on when it is anything but 0, the same test OnSet uses to decide
    // which way to flip.
    ApplySoundSwitch(record->getBackgroundMusic() != 0);
}

void CenterLayer::StartIdleAnimations() {
    // The sequence is built inside the loop because a running action belongs to one target; nodes
    // cannot share it.
    for (engine::Node* node : {m_pBtnSet, m_pBtnCoin, m_pBtnHelp})
        RunForever(node, SquashSlow());
    for (engine::Node* node : {m_pBtnStartGame, m_pBtnContinue, m_pBtnShop})
        RunForever(node, SquashFast());
    // The list type is spelled out so that pointers to different node classes convert to Node*; a
    // bare braced list must deduce a single type.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{m_pSpSetPao, m_pClosePop, m_pBtnGift, m_pBtnReward})
        RunForever(node, Pulse());
    // The turn is relative, so repeats add up: 90 degrees in 3 s make a full circle every 12 s.
    RunForever(m_pSpLight2, engine::RotateBy::create(3.f, 90.f));
}

// The one switch stands for all sound: music and effects together.
void CenterLayer::ApplySoundSwitch(bool on) {
    if (m_pSpSetPao)
        m_pSpSetPao->setTexture(on ? "ui_cat/btn_set.png" : "ui_cat/btn_set2.png");
    auto& audio = engine::Audio::instance();
    // Muting leaves the music playing at volume 0, so switching sound on makes it audible at once
    // without a restart.
    audio.setBackgroundMusicVolume(on ? 1.f : 0.f);
    audio.setEffectsVolume(on ? 1.f : 0.f);
}

// ---- what the menu shows -------------------------------------------------------------

void CenterLayer::Update() {
    TabbixDataMgr* record = getTabbixDataMgr();
    SetMoney(record->getCurMoney());
    bool showReward = true;
    // With any other value the reward is on offer and the time is not looked at.
    if (record->getHaveGetAward() == 1) {
        // Both times are widened before subtracting, so the difference cannot overflow 32 bits. A
        // clock set back to before the claim gives a negative wait, which keeps the reward hidden.
        const int64_t waited = int64_t(Now()) - int64_t(record->getLastGetAwardTime());
        // The comparison is strict: 604799 seconds still hide the reward and 604800, seven whole
        // days, show it.
        showReward = waited > kAwardIntervalSeconds;
        // Once cleared, the flag keeps the reward on offer in later updates, even if the clock is
        // then set back.
        if (showReward)
            record->setHaveGetAward(0);
    }
    if (m_pSpLight2)
        m_pSpLight2->setVisible(showReward);
    if (m_pBtnReward) {
        m_pBtnReward->setEnabled(showReward);
        m_pBtnReward->setVisible(showReward);
    }
    RefreshHighScore();
}

void CenterLayer::SetMoney(int coins) {
    if (m_pBmfCoin) {
        m_pBmfCoin->setString(ConvertToStr(coins));
        // Must follow setString, as it measures the new text. A text 200 points wide takes 170 at
        // scale 0.85, so it is drawn at 0.85 * 124 / 170 = 0.62.
        FitLabelWidth(m_pBmfCoin, kCoinTextRoom, kCoinTextScale);
    }
}

void CenterLayer::RefreshHighScore() {
    if (m_pBmfHighScore)
        m_pBmfHighScore->setString(ConvertToStr(getTabbixDataMgr()->getHistoryScore()));
}

void CenterLayer::SetUserId(const std::string& text) {
    if (m_pTtfId)
        m_pTtfId->setString(text);
}

// Any one of three records is enough: a passed level, a saved board or a failed level. OnContinue
// tests the same three, so an enabled button has something to open.
bool CenterLayer::CheckCanResume() {
    TabbixDataMgr* record = getTabbixDataMgr();
    if (record->getSuccessLv() > 0)
        return true;
    std::string board;
    record->getCurStars(board);
    if (!board.empty())
        return true;
    return record->getFailLv() > 0;
}

void CenterLayer::SwitchControl(bool on) {
    TabbixBaseLayer::SwitchControl(on);
    // Switching on is only a permission here: with nothing to resume, Continue stays disabled.
    if (m_pBtnContinue)
        m_pBtnContinue->setEnabled(on && CheckCanResume());
    // The quick-offer button takes touches at the default priority, ahead of a dialog's own
    // touch claim, so it must be switched with the menu's buttons (the quick-offer panel
    // keeps it off while the panel is open).
    if (m_pQuickOfferButton)
        m_pQuickOfferButton->setEnabled(on && !m_pQuickOfferPanel);
}

// ---- starting and continuing ---------------------------------------------------------

void CenterLayer::OnStartGame(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    record->setCurEnergyTime(Now());
    engine::Scene* scene = RunningScene();
    // The countdown belongs to the scene's root layer, found by tag; without one the game still
    // starts.
    if (scene)
        if (auto* root = scene->getChildByTagAs<SceneRoot>(kTagTimerLayer))
            root->ResetLeftSeconds();
    record->clearData();
    // The abandoned board is gone for good, not only from memory: a restart must not
    // offer it again.
    record->clearStoredSave();
    // These must be zeroed along with the board, because a success or fail level above 0 would by
    // itself enable Continue and lead back to the old result.
    record->setFailScore(0);
    record->setFailLv(0);
    record->setSuccessLv(0);
    record->setSuccessScore(0);

    auto* game = OpenLayer<TabbixLayer>("TabbixLayer", "TabbixLayer", kGameZOrder, kTagTabbixLayer);
    // Without a game screen the menu stays, rather than leaving an empty scene.
    if (!game)
        return;
    game->StartGame();
    SwitchControl(false);
    // Comes last because leaving the scene may destroy this layer; no member may be used after it.
    removeFromParent();
}

void CenterLayer::OnContinue(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    TabbixDataMgr* record = getTabbixDataMgr();
    std::string board;
    record->getCurStars(board);
    // The order settles which record wins when several are present: with a passed level 3 and a
    // saved board, the passed level is resumed and the board is not consulted.
    if (record->getSuccessLv() >= 1) {
        ShowSuccessWnd();
    } else if (!board.empty()) {
        ReopenGame(kResumeBoard);
    } else if (record->getFailLv() >= 1) {
        ShowFailedWnd();
    }
}

void CenterLayer::ShowSuccessWnd() {
    // Tested again so that a call from elsewhere cannot resume a result the record does not hold.
    if (getTabbixDataMgr()->getSuccessLv() >= 1)
        ReopenGame(kResumeSuccess);
}

void CenterLayer::ShowFailedWnd() {
    if (getTabbixDataMgr()->getFailLv() >= 1)
        ReopenGame(kResumeFailed);
}

void CenterLayer::ReopenGame(int resumeKind) {
    engine::Scene* scene = RunningScene();
    if (!scene)
        return;
    // A game screen already in the scene is shown as it stands: resumeKind is ignored, and this
    // menu is switched off but not removed.
    if (auto* game = scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer)) {
        game->setVisible(true);
        game->SwitchControl(true);
        SwitchControl(false);
        return;
    }
    auto* game = OpenLayer<TabbixLayer>("TabbixLayer", "TabbixLayer", kGameZOrder, kTagTabbixLayer);
    // Returning before the controls go off leaves the menu usable when the screen cannot be made.
    if (!game)
        return;
    SwitchControl(false);
    if (resumeKind == kResumeBoard)
        game->OnResume();
    if (resumeKind == kResumeSuccess)
        game->OnResumeSuccess();
    if (resumeKind == kResumeFailed)
        game->OnResumeFailed();
    // The menu found by tag is normally this layer, so its removal may destroy the object and has
    // to be the final step.
    if (engine::Node* menu = scene->getChildByTag(kTagCenterLayer))
        scene->removeChild(menu);
}

// ---- dialogs -------------------------------------------------------------------------

template <class Dialog>
Dialog* CenterLayer::OpenDialog(const char* className, int tag) {
    if (!RunningScene())
        return nullptr;
    auto* dialog = OpenLayer<Dialog>(className, className, kDialogZOrder, tag);
    if (!dialog)
        return nullptr;
    // Done only once the dialog exists; otherwise a failed opening would leave the menu dead with
    // nothing to close. The opener tells the dialog which layer to give control back to.
    SwitchControl(false);
    dialog->SetOpener(this);
    return dialog;
}

// Handler and class names do not line up: this button opens CoinLayer, while ShopLayer is opened
// by OnGift.
void CenterLayer::OnShop(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    OpenDialog<CoinLayer>("CoinLayer", kTagCoinLayer);
}

void CenterLayer::OnCoin(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    OpenDialog<CoinShowLayer>("CoinShowLayer", kTagCoinShow);
}

void CenterLayer::OnGift(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    engine::Scene* scene = RunningScene();
    if (!scene)
        return;
    // A shop still in the scene is reused, which avoids a second child with the same tag. Its
    // opener is set again so that it refers to this menu and not to whichever layer opened it
    // earlier.
    if (auto* shop = scene->getChildByTagAs<ShopLayer>(kTagShopLayer)) {
        shop->setVisible(true);
        shop->SwitchControl(true);
        SwitchControl(false);
        shop->SetOpener(this);
        return;
    }
    OpenDialog<ShopLayer>("ShopLayer", kTagShopLayer);
}

void CenterLayer::OnReward(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
    OpenDialog<GhostLayer>("GhostLayer", kTagGhostLayer);
}

void CenterLayer::OnHelp(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    OpenDialog<HelpLayer>("HelpLayer", kTagHelpLayer);
}

void CenterLayer::OnSet(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
    TabbixDataMgr* record = getTabbixDataMgr();
    // Read before the write below, since the new state is the opposite of the stored one: 0
    // becomes 1, and any other value becomes 0.
    const bool turnOn = record->getBackgroundMusic() == 0;
    record->setBackgroundMusic(turnOn ? 1 : 0);
    ApplySoundSwitch(turnOn);
}

// Gives only the click sound, as OnBag does; neither changes the record or opens a layer.
void CenterLayer::OnEnergy(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClickPop);
}
void CenterLayer::OnBag(engine::Ref*, engine::ControlEvent) {
    PlaySound(kSoundClick);
}
// Empty, like OnMessage, yet both are needed as targets for the table's on_net and on_msg entries.
void CenterLayer::OnNet(engine::Ref*, engine::ControlEvent) {}
void CenterLayer::OnMessage(engine::Ref*, engine::ControlEvent) {}
