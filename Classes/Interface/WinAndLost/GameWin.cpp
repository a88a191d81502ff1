// SPDX-License-Identifier: MIT
#include "Interface/WinAndLost/GameWin.h"

#include <limits>

#include "Common/GameConstants.h"
#include "Common/GameTypes.h"
#include "Common/LayerUtil.h"
#include "Common/StringUtil.h"
#include "GameScreen.h"
#include "Interface/Shop/FreshLayers.h"
#include "ScreenRegistry.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Runs the level-passed dialog: ShowWin drops it in, ShowEndCallBack then flies in the three stars
// and, after levels 1 to 4, CreateWin lays a free-tool offer over it. OnNext slides the dialog
// away and moves on to the next level, while OnClose slides it away to the menu. The player's
// record is the shared state: it supplies the level and score, receives the granted tools and
// remembers which level's offer was taken. Star positions must be remembered before the first
// flight moves the stars.
constexpr int kLevelLineText = 16;
// Also the size of kLevelOffers. A further offer level needs a higher value here, a row in that
// table and a case in OnOfferTake, which grants nothing for a level it does not know.
constexpr int kLastOfferLevel = 4;
constexpr float kDropSeconds = 1.5f;
constexpr float kLeaveSeconds = 0.3f;
constexpr float kStarFlySeconds = 0.2f;
constexpr float kStarGapSeconds = 0.5f;
// The offer's tool picture drawn larger than in the lists, to fill its lit place.
constexpr float kOfferToolScale = 1.35f;
// The title ends this far inside the window picture's right edge: the plum inset stops 30
// px before it, and the text keeps a margin from there.
constexpr float kOfferTitleRightMargin = 54.f;

// One row of the offer table. It holds what the window shows; the tools really granted are set in
// OnOfferTake, so the two have to agree.
struct LevelOffer {
    const char* toolPicture;
    int titleText;
};

// Levels 1 to 4; the description text follows the title text.
const LevelOffer kLevelOffers[kLastOfferLevel] = {
    {"ui_cat/tool_item_1.png", 150},
    {"ui_cat/tool_item_2.png", 152},
    {"ui_cat/tool_item_3.png", 154},
    {"ui_cat/tool_item_1.png", 156},
};

engine::Size VisibleSize() {
    return engine::Director::instance().getVisibleSize();
}

GameScreen* RunningGameScreen() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getChildByTagAs<GameScreen>(kTagTabbixLayer) : nullptr;
}

void HideAwardOverlay() {
    if (GameScreen* screen = RunningGameScreen())
        screen->HideAwardOverlay();
}

// Null when the picture cannot be loaded; CreateWin then leaves that button out and still shows
// the window.
engine::ControlButton* MakeImageButton(const char* image) {
    engine::Sprite* background = engine::Sprite::create(image);
    return background ? engine::ControlButton::create(background) : nullptr;
}

}  // namespace

// Fills the level into the string table's text and is shared with the level-failed dialog, so both
// show the same wording. The result is limited to 31 characters.
std::string LevelLineText(int level) {
    return FormatInts(getPStringData()->GetData(kLevelLineText), {level}, 31);
}

GameWin* GameWin::create() {
    return InitAutoreleased(new GameWin());
}

bool GameWin::init() {
    if (!TabbixBaseLayer::init())
        return false;
    m_bPassReached = false;
    return true;
}

void GameWin::onEnter() {
    TabbixBaseLayer::onEnter();
    m_stillBackdrop.attach(this);
    m_stillBackdrop.hold();
    scheduleUpdate();
    // The targets are read while the stars still stand where the layout put them; ShowStarEffect
    // later moves them away from there.
    RememberStarTargets();
    HideStars();
}

const LayoutTable* GameWin::GetLayoutTable() const {
    // Built once and shared by all dialogs of this class, since it holds member pointers and not
    // objects. The three star entries bind to one array, told apart by their last number.
    static const LayoutTable table{
        {
            {"btn_next", &GameWin::m_pBtnNext, kTouchFirst | kSwitched},
            {"btn_weixin", &GameWin::m_pBtnWeixin, kTouchFirst | kSwitched},
            {"btn_close", &GameWin::m_pBtnClose, kTouchFirst | kSwitched},
            {"sp_win1", &GameWin::m_pSpWin, 0},
            {"sp_win2", &GameWin::m_pSpWin, 1},
            {"sp_win3", &GameWin::m_pSpWin, 2},
            {"bmf_gamescore", &GameWin::m_pBmfGameScore},
            {"bmf_mission", &GameWin::m_pBmfMission},
        },
        {
            {"on_next", &GameWin::OnNext},
            {"on_weixin", &GameWin::OnWeixin},
            {"on_close", &GameWin::OnClose},
        }};
    return &table;
}

void GameWin::SetMission(int level) {
    if (m_pBmfMission)
        m_pBmfMission->setString(LevelLineText(level));
}

void GameWin::SetScore(int score) {
    if (m_pBmfGameScore)
        m_pBmfGameScore->setString(ConvertToStr(score));
}

// Infinity means no frame is needed while the backdrop is held; 0.0 asks for the next one as soon
// as the dialog has moved.
double GameWin::secondsUntilUpdateWanted() const {
    return m_stillBackdrop.isHeld() ? std::numeric_limits<double>::infinity() : 0.0;
}

void GameWin::update(float dt) {
    (void)dt;
    m_stillBackdrop.hold();
}

void GameWin::ShowWin() {
    const float height = VisibleSize().height;
    TabbixDataMgr* record = getTabbixDataMgr();
    setPosition(0.f, height);
    setVisible(true);
    SetMission(record->getLevel());
    SetScore(record->getCurScore());
    PlaySound("sounds/task_successful.mp3");
    PlaySound("sounds/cheer.mp3");
    // Relative move from y = height to y = 0. The stars and the offer wait for its end, so they
    // never appear on a dialog that is still dropping.
    auto* drop = engine::EaseElasticOut::create(
        engine::MoveBy::create(kDropSeconds, engine::Vec2(0.f, -height)), 0.5f);
    runAction(engine::Sequence::create(
        {drop, engine::CallFuncN::create([this](engine::Node* node) { ShowEndCallBack(node); })}));
    // The game screen stays in place beneath the dialog, so its own controls are switched off.
    if (GameScreen* screen = RunningGameScreen())
        screen->SwitchControl(false);
}

void GameWin::ShowEndCallBack(engine::Node* node) {
    (void)node;
    ShowStarEffect(3);
    const int level = getTabbixDataMgr()->getLevel();
    if (level >= 1 && level <= kLastOfferLevel)
        CreateWin();
}

// Runs once per dialog. A second reading could catch a star at its starting point or in mid-flight
// and make that its target. A star that is not bound keeps no useful target, but ShowStarEffect
// skips it as well.
void GameWin::RememberStarTargets() {
    if (m_bStarTargetsKnown)
        return;
    for (int i = 0; i < 3; ++i)
        if (m_pSpWin[i])
            m_ptStarTarget[i] = m_pSpWin[i]->getPosition();
    m_bStarTargetsKnown = true;
}

void GameWin::HideStars() {
    // A star still flying in would land (and chime) on a dialog that has already gone.
    for (engine::Sprite* star : m_pSpWin) {
        if (!star)
            continue;
        star->stopAllActions();
        star->setVisible(false);
    }
}

// Shows the first n stars: 0 or less does nothing, and more than 3 counts as 3.
void GameWin::ShowStarEffect(int n) {
    if (n < 1)
        return;
    RememberStarTargets();
    const float height = VisibleSize().height;
    for (int i = 0; i < n && i < 3; ++i) {
        engine::Sprite* star = m_pSpWin[i];
        if (!star)
            continue;
        // A flight left over from an earlier call would otherwise compete with the new one for
        // position and scale.
        star->stopAllActions();
        star->setScale(5.f);
        // Starts left of the screen and half a screen height above its top edge, at five times its
        // size, then shrinks to normal size while flying to its place.
        star->setPosition(-100.f, 1.5f * height);
        star->setVisible(true);
        auto* land =
            engine::Spawn::create({engine::MoveTo::create(kStarFlySeconds, m_ptStarTarget[i]),
                                   engine::ScaleTo::create(kStarFlySeconds, 1.f)});
        // The delays keep the stars apart: they start at 0, 0.5 and 1.0 s and land, each with its
        // sound, at 0.2, 0.7 and 1.2 s.
        star->runAction(
            engine::Sequence::create({engine::DelayTime::create(kStarGapSeconds * float(i)), land,
                                      engine::CallFunc::create([this] { ShowWinStarsSound(); })}));
    }
}

void GameWin::ShowWinStarsSound() {
    PlaySound("sounds/scorelv.mp3");
}

void GameWin::CreateWin() {
    TabbixDataMgr* record = getTabbixDataMgr();
    const int level = record->getLevel();
    // The range check keeps level - 1 inside the table. The popup check matters because a second
    // window would overwrite the pointer to the first, which OnOfferClose could then no longer
    // remove.
    if (level < 1 || level > kLastOfferLevel || m_pOfferPopup)
        return;
    // The pass was shown before (the menu reopens a pending pass, also after a restart)
    // and its offer taken then: one grant per passed level.
    if (record->getOfferTakenLv() == level)
        return;
    engine::Sprite* popup = engine::Sprite::create("ui_cat/ui_popbgsmall.png");
    if (!popup)
        return;  // the picture is missing (logged); the dialog keeps its buttons
    const engine::Size visible = VisibleSize();
    const LevelOffer& offer = kLevelOffers[level - 1];
    // Switched off once the popup picture is known to exist, since the way back on leads through
    // the popup's own buttons.
    SwitchControl(false);
    // On a visible area of 720 by 1280 this gives x = 240 + 120 = 360 and y = 768 - 220 = 548.
    popup->setPosition(visible.width / 3.f + 120.f, visible.height * 3.f / 5.f - 220.f);
    addChild(popup, 100, kWinOfferPopupTag);
    m_pOfferPopup = popup;
    // OnOfferTake grants by this stored level, so the tools match the window shown even if the
    // record's level has changed since.
    m_nOfferLevel = level;
    m_bOfferGranted = false;

    if (engine::ControlButton* close = MakeImageButton("ui_cat/btn_close.png")) {
        close->setPosition(650.f, 600.f);
        close->setName("btn_offerclose");  // the keyboard's Escape and focus find it by name
        close->setTouchPriority(-1);
        // The buttons built here are not in the layout table, so their handlers are attached by
        // hand.
        close->addTargetWithActionForControlEvents(Handler(this, &GameWin::OnOfferClose),
                                                   engine::ControlEvent::TouchUpInside);
        popup->addChild(close, 1, kWinOfferCloseTag);
    }
    if (engine::ControlButton* take = MakeImageButton("ui_cat/btn_buy.png")) {
        take->setPosition(350.f, 50.f);
        take->setName("btn_offertake");
        take->setTouchPriority(-1);
        take->addTargetWithActionForControlEvents(Handler(this, &GameWin::OnOfferTake),
                                                  engine::ControlEvent::TouchUpInside);
        popup->addChild(take, 1);
    }
    // The tool fills a lit place of its own, between the window's left edge and its title.
    if (engine::Sprite* spot = engine::Sprite::create("ui_cat/offer_spot.png")) {
        spot->setPosition(280.f, 400.f);
        popup->addChild(spot);
    }
    // Added after the lit place at the same point, so the tool is drawn on top of it.
    if (engine::Sprite* tool = engine::Sprite::create(offer.toolPicture)) {
        tool->setPosition(280.f, 400.f);
        tool->setScale(kOfferToolScale);
        popup->addChild(tool);
    }
    PStringData* texts = getPStringData();
    auto* title = engine::LabelTTF::create(texts->GetData(offer.titleText), "", 52.f);
    if (title) {
        // The title starts at its point and reads on to the right of the tool picture; a
        // title too long for the room left is drawn smaller rather than over the window edge.
        title->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        title->setPosition(400.f, 400.f);
        // In a window 700 wide the room is 700 - 400 - 54 = 246, so a title 300 wide is scaled to
        // 0.82. The check for a positive room keeps a narrow window from giving a zero or negative
        // scale.
        const float room = popup->getContentSize().width - 400.f - kOfferTitleRightMargin;
        const float width = title->getContentSize().width;
        if (width > room && room > 0.f)
            title->setScale(room / width);
        popup->addChild(title);
    }
    // Wrapped inside the window: a long description would otherwise run off the screen.
    auto* description = engine::LabelTTF::create(texts->GetData(offer.titleText + 1), "", 48.f,
                                                 engine::Size(600.f, 0.f));
    if (description) {
        description->setPosition(330.f, 300.f);
        popup->addChild(description);
    }
}

void GameWin::OnOfferClose(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlaySound("sounds/e_clickpop.mp3");
    if (m_pOfferPopup) {
        engine::Node* popup = m_pOfferPopup;
        // The pointer is cleared before the removal, which may destroy the popup. CreateWin also
        // reads null as "no offer open".
        m_pOfferPopup = nullptr;
        popup->removeFromParent();
    }
    // Closing without taking leaves the taken mark alone, so the same level's offer can be shown
    // again when the pass is reopened.
    SwitchControl(true);
}

void GameWin::OnOfferTake(engine::Ref* sender, engine::ControlEvent event) {
    (void)event;
    PlaySound("sounds/click.mp3");
    // One grant per window: further taps on the button would hand out free tools again.
    if (m_bOfferGranted)
        return;
    TabbixDataMgr* record = getTabbixDataMgr();
    // The tools and the mark that this offer was taken are one grant: a kill between them
    // must not leave the tools with the offer still open.
    TabbixDataMgr::WriteGroup group(record);
    // Levels 1 and 4 both give hammers, one and two of them, which is why their table rows share a
    // picture.
    switch (m_nOfferLevel) {
        case 1:
            record->setHammerCount(record->getHammerCount() + 1);
            break;
        case 2:
            record->setChangeColorCount(record->getChangeColorCount() + 1);
            break;
        case 3:
            record->setResetCount(record->getResetCount() + 1);
            break;
        case 4:
            record->setHammerCount(record->getHammerCount() + 2);
            break;
        default:
            return;
    }
    m_bOfferGranted = true;
    // CreateWin compares this value with the current level, so it blocks the offer for exactly the
    // level stored here.
    record->setOfferTakenLv(m_nOfferLevel);
    if (auto* take = dynamic_cast<engine::ControlButton*>(sender))
        take->setEnabled(false);
    FreshLayers();
    // The popup stays open with its take button off; the dialog's own buttons work again, so the
    // player can close the offer or go straight on.
    SwitchControl(true);
}

// Clears the fail level and fail score that GameFailLayer::FailedRecord stores, so a passed level
// does not leave an earlier failure on record.
void GameWin::SuccessRecord() {
    TabbixDataMgr* record = getTabbixDataMgr();
    TabbixDataMgr::WriteGroup group(record);
    record->setFailLv(0);
    record->setFailScore(0);
    record->setSuccessLv(record->getSuccessLv());
    record->setSuccessScore(record->getSuccessScore());
}

void GameWin::OnNext(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    TabbixDataMgr* record = getTabbixDataMgr();
    {
        // Level and score of the pass are cleared together, so a stop in between cannot leave half
        // of a pending pass.
        TabbixDataMgr::WriteGroup group(record);
        record->setSuccessLv(0);
        record->setSuccessScore(0);
    }
    m_bPassReached = false;
    PlaySound("sounds/e_click.mp3");
    HideAwardOverlay();
    if (engine::Director::instance().getRunningScene()) {
        setPosition(0.f, 0.f);
        runAction(engine::Sequence::create(
            {engine::MoveBy::create(kLeaveSeconds, engine::Vec2(0.f, 1.3f * VisibleSize().height)),
             engine::CallFuncN::create([this](engine::Node* node) { MoveOut(node); })}));
    }
    // Called right after the slide is started, so the stars vanish at once instead of travelling
    // up with the dialog. It also ends flights still waiting for their delay.
    HideStars();
}

// Runs when the slide from OnNext has ended. Without a game screen there is no next level to
// start, but the dialog is still parked above the screen and hidden.
void GameWin::MoveOut(engine::Node* node) {
    (void)node;
    if (GameScreen* screen = RunningGameScreen())
        screen->GoToNextLevelAfterPass();
    // This dialog belongs to the screen just replaced; it goes when that screen does.
    setPosition(0.f, VisibleSize().height);
    setVisible(false);
    HideStars();
}

// Unlike OnNext, this leaves the success level and score in the record, so the pass stays pending
// when the player goes to the menu.
void GameWin::OnClose(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlaySound("sounds/e_clickpop.mp3");
    HideAwardOverlay();
    if (!engine::Director::instance().getRunningScene())
        return;
    setPosition(0.f, 0.f);
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(kLeaveSeconds, engine::Vec2(0.f, 1.3f * VisibleSize().height)),
         engine::CallFuncN::create([this](engine::Node* node) { MoveOutToCenterLayer(node); })}));
}

void GameWin::MoveOutToCenterLayer(engine::Node* node) {
    (void)node;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    // The game screen and the dialog are removed before the menu opens, so the menu does not share
    // the scene with them. No member is used after removeFromParent, since the dialog may be gone
    // by then.
    scene->removeChildByTag(kTagTabbixLayer);
    removeFromParent();
    OpenScreen("CenterLayer", "CenterLayer", 1, kTagCenterLayer);
}

// Starts no slide and changes no record itself, so the dialog stays where it is while the result
// is shared.
void GameWin::OnWeixin(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    PlaySound("sounds/e_click.mp3");
    HideAwardOverlay();
    ShareResult();
}
