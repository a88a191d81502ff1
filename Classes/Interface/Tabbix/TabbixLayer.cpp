// SPDX-License-Identifier: MIT
// The game screen: creation, entering the stage, the opening sequence of a level, taps,
// display events, the board's calls and the pause button.

#include "Interface/Tabbix/TabbixLayer.h"

#include <cstdlib>
#include <limits>

#include "Common/LayerUtil.h"
#include "Common/StringUtil.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/AwardScoreLayer.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "ScreenRegistry.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Runs the game screen as a chain of named timers around one board. StartGame leads to OnStart,
// then to OnStart_Delay by timer or by the close of the coin offer, and last to OnShowStars, which
// loads the board once and starts the per-frame update. From then on update steps the board and
// the hint, onTouchesBegan passes taps on, and onGuiEvent writes display events into the labels.
// m_bBoardInputEnabled gates taps and hint alike. The result dialogs sit on the scene, so leaving
// the screen has to clean up more than its own children.
const char* const kWhiteFont = "fonts/tabbix_w.fnt";
constexpr int kSelectInfoFirstText = 1;
constexpr int kSelectInfoSecondText = 2;
constexpr int kLeftStarsText = 14;
constexpr size_t kLineChars = 31;  // what a 32-byte text buffer holds
constexpr int kCoinShowLevel = 4;

void SetNumber(engine::LabelBMFont* label, int n) {
    if (label)
        label->setString(ConvertToStr(n));
}

// A scale to `peak` in 0.1 s, then to (endX, endY) in 0.3 s.
void RunPop(engine::Node* node, float peakX, float peakY, float endX, float endY) {
    if (!node)
        return;
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, peakX, peakY), engine::ScaleTo::create(0.3f, endX, endY)}));
}

void RunBlink3(engine::Node* node) {
    if (node)
        node->runAction(engine::Blink::create(1.f, 3));
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------

TabbixLayer* TabbixLayer::create() {
    return InitAutoreleased(new TabbixLayer());
}

bool TabbixLayer::init() {
    if (!TabbixBaseLayer::init())
        return false;
    schedule(
        "_ShowSparkPlist",
        [this](float) {
            if (m_pBoard)
                m_pBoard->_ShowSparkPlist();
        },
        0.05f, [this] { return m_pBoard && !m_pBoard->getListRec().empty(); });
    setTouchEnabled(true);
    m_bBoardInputEnabled = true;
    m_nAwardScore = 0;
    // The board draws its colours and patterns from the process's 48-bit generator.
    srand48(long(engine::Director::instance().getClock().timeOfDay().seconds));
    CreateSelectInfoLabel();
    // This layer holds the new board's reference and gives it back with release() in the
    // destructor. The board's own init() waits until OnShowStars.
    m_pBoard = new Tabbix(this);
    return true;
}

void TabbixLayer::CreateSelectInfoLabel() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    m_pSelectInfoLabel = engine::LabelTTF::create("", "Arial", 24.f);
    // Without the outer label the inner text stays null too, and GUI_EVENT_SELECT_INFO then does
    // nothing.
    if (!m_pSelectInfoLabel)
        return;
    m_pSelectInfoLabel->setPosition(0.5f * visible.width, 0.5f * visible.height + 110.f);
    addChild(m_pSelectInfoLabel, 10);
    m_pSelectInfoText = engine::LabelBMFont::create("", kWhiteFont);
    if (m_pSelectInfoText)
        m_pSelectInfoLabel->addChild(m_pSelectInfoText, 10);
}

TabbixLayer::~TabbixLayer() {
    // The dialogs sit on the scene, not on this layer: take ours away with us. (While the
    // director tears the scene down there is no running scene, and nothing to remove.)
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // A dialog that has already left the scene, or sits under another parent, is not touched here;
    // only our reference to it is dropped below.
    for (TabbixBaseLayer* dialog : {m_pWinDialog.get(), m_pFailDialog.get()})
        if (scene && dialog && dialog->getParent() == scene)
            scene->removeChild(dialog);
    m_pWinDialog.reset();
    m_pFailDialog.reset();
    if (m_pBoard) {
        Tabbix* board = m_pBoard;
        // The member is cleared before the release, so a timer or call that reaches this layer
        // meanwhile finds no board instead of one being destroyed.
        m_pBoard = nullptr;
        board->release();
    }
    ReleaseLayoutMembers();
    removeAllChildren();
}

// ---- entering the stage -----------------------------------------------------------------

void TabbixLayer::onEnter() {
    engine::Audio::instance().setBackgroundMusicVolume(0.f);
    TabbixBaseLayer::onEnter();
    setTouchEnabled(true);
    if (m_pTtfIns)
        m_pTtfIns->setVisible(false);
    TabbixDataMgr* record = getTabbixDataMgr();
    ShowCoin(record->getCurMoney());
    ShowHead(record->getLevel(), record->getCurScore());
    CreateLeftStarsLabel();
    CreateCountBadges();
    // Taps, pause and the hint are off from here; the steps from StartGame to OnShowStars do not
    // call SwitchControl(true) themselves.
    SwitchControl(false);
    if (m_pBoard)
        m_pBoard->onEnterBoard();
    CreateResultDialogs();
    if (m_pSpClear)
        m_pSpClear->setVisible(false);
}

void TabbixLayer::onExit() {
    // A coin offer opened from this screen, or from its level-failed dialog, goes with the
    // screen: left behind, it would lie over the next screen and grant on every tap.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        auto* offer = scene->getChildByTagAs<CoinShowLayer>(kTagCoinShow);
        TabbixBaseLayer* opener = offer ? offer->GetOpener() : nullptr;
        // An offer opened by some other layer stays where it is.
        if (opener && (opener == this || opener == m_pFailDialog.get()))
            scene->removeChild(offer);
    }
    TabbixBaseLayer::onExit();
}

void TabbixLayer::ShowHead(int level, int score) {
    SetNumber(m_pBmfMission, level);
    SetNumber(m_pBmfScore1, getTabbixDataMgr()->getTargetScoreByLevel(level));
    SetNumber(m_pBmfScore2, score);
}

void TabbixLayer::CreateLeftStarsLabel() {
    // onEnter can run more than once on the same layer; the label from the first time is kept.
    if (m_pLeftStarsLabel)
        return;
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // One line: a wrap width of 24 points would put every word of "N cats left" on a line
    // of its own.
    m_pLeftStarsLabel = engine::LabelBMFont::create("", kWhiteFont, 0.f);
    if (!m_pLeftStarsLabel)
        return;
    // On a visible area of 640 x 960 with its origin at 0, the label sits at x = 320 and y = 960 /
    // 3 - 50 = 270.
    m_pLeftStarsLabel->setPosition(0.5f * visible.width + origin.x,
                                   visible.height / 3.f + origin.y - 50.f);
    m_pLeftStarsLabel->setVisible(false);
    addChild(m_pLeftStarsLabel, 1);
}

// Prepares the result layers hidden, ahead of the level's end. Each has its own guard, so entering
// again makes only what is not there yet, and one that fails to open is tried again on the next
// entry. Without a running scene nothing is made.
void TabbixLayer::CreateResultDialogs() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    if (!m_pWinDialog) {
        if (auto* win = OpenLayer<GameWin>("GameWin", "GameWin", 5, kTagGameWin)) {
            win->setVisible(false);
            m_pWinDialog = win;
        }
    }
    if (!m_pFailDialog) {
        if (auto* fail = OpenLayer<GameFailLayer>("GameFailLayer", "GameFail", 5, kTagGameFail)) {
            fail->setVisible(false);
            m_pFailDialog = fail;
        }
    }
    // Unlike the two dialogs, the overlay becomes a child of this layer and is kept in no member:
    // its tag is how HideAwardOverlay and GUI_EVENT_AWARD_SCORE find it again.
    if (!getChildByTag(kTagAwardScore)) {
        auto* overlay =
            OpenLayer<AwardScoreLayer>("AwardScoreLayer", "AwardScore", 6, kTagAwardScore, false);
        if (overlay) {
            overlay->setVisible(false);
            addChild(overlay, 6, kTagAwardScore);
        }
    }
}

void TabbixLayer::update(float dt) {
    if (m_bBoardUpdating && m_pBoard) {
        // The board steps first, so the hint judges idleness by the state this frame has produced,
        // not by the one before it.
        m_pBoard->onUpdate(dt);
        m_hint.onFrame(dt, m_pBoard, m_bBoardInputEnabled);
    }
}

double TabbixLayer::secondsUntilUpdateWanted() const {
    if (!m_bBoardUpdating || !m_pBoard)
        return std::numeric_limits<double>::infinity();
    // A board in motion needs every frame. Once it is settled, only the hint decides how long
    // update may be left out.
    if (!m_pBoard->IsSettled())
        return 0.0;
    return m_hint.secondsUntilWork(m_pBoard, m_bBoardInputEnabled);
}

void TabbixLayer::requestHint() {
    m_hint.request(m_pBoard, m_bBoardInputEnabled);
}

void TabbixLayer::StartBoardUpdate() {
    // update ignores its frames until this flag is set, and secondsUntilUpdateWanted answers
    // infinity until then.
    m_bBoardUpdating = true;
    scheduleUpdate();
}

// ---- opening sequence -------------------------------------------------------------------

void TabbixLayer::StartGame() {
    TabbixDataMgr* record = getTabbixDataMgr();
    // The score the level starts with is copied before the opening runs.
    record->setLastScore(record->getCurScore());
    ShowCoin(record->getCurMoney());
    // This disables the button itself as well as the flag, while setPauseEnabled changes the flag
    // alone.
    SwitchPauseBtn(false);
    scheduleOnce(
        "OnStart", [this](float dt) { OnStart(dt); }, 0.5f);
}

void TabbixLayer::OnStart(float dt) {
    (void)dt;
    unschedule("OnStart");
    TabbixDataMgr* record = getTabbixDataMgr();
    const int level = record->getLevel();
    // Reaching level 3 records level 2 as the last one passed, with the score held now. Level 1
    // has no level before it, so nothing is written.
    if (level > 1) {
        // The group lives to the end of this block, so both setters run while it is open.
        TabbixDataMgr::WriteGroup group(record);
        record->setSuccessLv(level - 1);
        record->setSuccessScore(record->getCurScore());
    }
    RunPop(m_pGuankCcs, 2.f, 2.f, 1.f, 1.f);
    RunBlink3(m_pBmfMission);
    engine::Audio::instance().playEffect("sounds/e_pop.mp3");
    // On the coin-offer level the offer's close goes on with OnStart_Delay; without the
    // offer (no scene, or its layout unreadable) the level starts as any other.
    if (level == kCoinShowLevel && OpenCoinShow(CoinShowLayer::kModeLevelStart, 5))
        return;
    scheduleOnce(
        "OnStart_Delay", [this](float t) { OnStart_Delay(t); }, 1.5f);
}

void TabbixLayer::OnLevelStartOfferClosed() {
    // The time step is ignored by OnStart_Delay, so 0 serves as well as a real one.
    OnStart_Delay(0.f);
}

void TabbixLayer::OnStart_Delay(float dt) {
    (void)dt;
    // This step is reached by its timer or directly from OnLevelStartOfferClosed; dropping a timer
    // that still waits under this name keeps it from running a second time.
    unschedule("OnStart_Delay");
    engine::Audio::instance().playEffect("sounds/e_pop.mp3");
    RunPop(m_pBmfMubiaofen, 2.f, 2.f, 0.75f, 0.8f);
    RunPop(m_pMubiaoCcs, 1.3f, 1.1f, 1.f, 1.f);
    RunBlink3(m_pBmfScore1);
    scheduleOnce(
        "OnShowStars", [this](float t) { OnShowStars(t); }, 1.f);
}

// Without the coin offer this comes 0.5 + 1.5 + 1 = 3 s after StartGame.
void TabbixLayer::OnShowStars(float dt) {
    (void)dt;
    unschedule("OnShowStars");
    // The board is initialised once in the life of this layer. A later call only restarts the
    // update and sets the score label again.
    if (m_pBoard && !m_bBoardLoaded) {
        m_bBoardLoaded = true;
        m_pBoard->init();
    }
    StartBoardUpdate();
    // Read after the board's init, so the label and the counter start from what the record holds
    // at that point.
    m_nDisplayedScore = getTabbixDataMgr()->getCurScore();
    SetNumber(m_pBmfScore2, m_nDisplayedScore);
}

// ---- controls ---------------------------------------------------------------------------

void TabbixLayer::SwitchControl(bool on) {
    // The request is turned into "off", not dropped: asking for "on" while a result stands
    // actively switches the base controls, pause and board input off.
    if (on && IsShowingResult())
        on = false;
    TabbixBaseLayer::SwitchControl(on);
    m_bPauseEnabled = on;
    m_bBoardInputEnabled = on;
}

bool TabbixLayer::IsShowingResult() const {
    if (m_pBoard && m_pBoard->LevelEnded())
        return true;
    // After the failed level's clearing the board runs again, under the dialog.
    auto* fail = dynamic_cast<GameFailLayer*>(m_pFailDialog.get());
    // The dialog is created ahead of time, so its existence alone says nothing; it counts only
    // while it has a parent and is not dismissed. A null dialog gives a null cast and so false.
    return fail && !fail->IsDismissed() && fail->getParent();
}

void TabbixLayer::SwitchPauseBtn(bool on) {
    // With no button bound, the flag keeps its value too.
    if (!m_pBtnPause)
        return;
    m_pBtnPause->setEnabled(on);
    m_bPauseEnabled = on;
}

void TabbixLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // This comes before the input test on purpose of order: a tap the board will not get still
    // ends the hint and restarts its clock.
    m_hint.onPlayerAction();
    if (!m_bBoardInputEnabled || !m_pBoard || touches.empty() || !touches.front())
        return;
    // Only the first touch of the event is used; further fingers are ignored.
    m_pBoard->onClick(touches.front()->getLocation());
}

void TabbixLayer::OnPause(engine::Ref* sender, engine::ControlEvent event) {
    (void)sender;
    (void)event;
    engine::Audio::instance().playEffect("sounds/click.mp3");
    // The stars are saved while the layer and its board still exist, and even when there is no
    // scene to leave.
    if (m_pBoard)
        m_pBoard->saveCurStars();
    if (!engine::Director::instance().getRunningScene())
        return;
    // Removal may drop the last reference to this layer, so use no member after this line.
    removeFromParent();
    OpenScreen("CenterLayer", "CenterLayer", 1, kTagCenterLayer);
}

// ---- display events ---------------------------------------------------------------------

void TabbixLayer::onGuiEvent(GUI_EVENT_TYPE event, int a, unsigned value) {
    switch (event) {
        case GUI_EVENT_TARGET_SCORE:
            SetNumber(m_pBmfScore1, a);
            break;
        case GUI_EVENT_LEVEL:
            SetNumber(m_pBmfMission, a);
            break;
        case GUI_EVENT_SELECT_INFO: {
            if (!m_pSelectInfoLabel || !m_pSelectInfoText)
                break;
            // A count of 0 means no selection, and the line is emptied.
            if (a == 0) {
                m_pSelectInfoText->setString("");
                break;
            }
            PStringData* texts = getPStringData();
            // The two table texts become part of the format. With texts "A" and "B", a = 5 and
            // value = 125, the line reads "A5 B125".
            const std::string format = texts->GetData(kSelectInfoFirstText) + "%d " +
                                       texts->GetData(kSelectInfoSecondText) + "%d";
            m_pSelectInfoText->setString(FormatInts(format, {a, int(value)}, kLineChars));
            break;
        }
        case GUI_EVENT_AWARD_SCORE: {
            // The award is remembered even if no overlay is found to show it.
            m_nAwardScore = a;
            engine::Scene* scene = engine::Director::instance().getRunningScene();
            // The overlay is looked up through the running scene and not through this object, so
            // it appears on the game screen that is on the scene now.
            auto* screen = scene ? scene->getChildByTagAs<TabbixLayer>(kTagTabbixLayer) : nullptr;
            if (auto* overlay =
                    screen ? screen->getChildByTagAs<AwardScoreLayer>(kTagAwardScore) : nullptr) {
                overlay->setVisible(true);
                overlay->SetScore(a);
            }
            break;
        }
        case GUI_EVENT_LEFT_STARS:
            if (m_pLeftStarsLabel)
                m_pLeftStarsLabel->setString(
                    FormatInts(getPStringData()->GetData(kLeftStarsText), {a}, kLineChars));
            break;
        // Other events are ignored, among them the current-score and history events that
        // refreshHead sends; they change no label here.
        default:
            break;
    }
}

void TabbixLayer::refreshHead() {
    TabbixDataMgr* record = getTabbixDataMgr();
    const int level = record->getLevel();
    onGuiEvent(GUI_EVENT_LEVEL, level, 0);
    onGuiEvent(GUI_EVENT_CUR_SCORE, record->getCurScore(), 0);
    onGuiEvent(GUI_EVENT_HISTORY_SCORE, record->getHistoryScore(), 0);
    onGuiEvent(GUI_EVENT_HISTORY_LEVEL_SCORE, record->getHistoryLevelScoreByLevel(level), 0);
    onGuiEvent(GUI_EVENT_TARGET_SCORE, record->getTargetScoreByLevel(level), 0);
}

// ---- calls from the board ---------------------------------------------------------------

void TabbixLayer::PrePraise() {
    // The board is tested when the timer fires, not when it is set, because it can be gone after
    // the 1 s wait.
    scheduleOnce(
        "PrePraise",
        [this](float) {
            if (m_pBoard)
                m_pBoard->PrePraiseCallback();
        },
        1.f);
}

// Only delays: 2 s later the board's method of the same name does the work.
void TabbixLayer::NotifyPassLv() {
    scheduleOnce(
        "NotifyPassLv",
        [this](float) {
            if (m_pBoard)
                m_pBoard->NotifyPassLv();
        },
        2.f);
}

void TabbixLayer::callbackN(engine::Node* node) {
    // A node that is null or has another parent is left alone.
    if (node && node->getParent() == this)
        removeChild(node);
}

void TabbixLayer::gotoCurLayer() {
    if (m_pBoard)
        m_pBoard->gotoCurLevel();
}

void TabbixLayer::gotoNextLevel() {
    if (m_pBoard)
        m_pBoard->gotoNextLevel();
}

void TabbixLayer::GoToNextLevelAfterPass() {
    // Acts only on a board that reports a passed level, so a call in another state changes
    // nothing.
    if (m_pBoard && m_pBoard->getPassState()) {
        SwitchControl(true);
        gotoNextLevel();
    }
}

void TabbixLayer::ReplayLevelAfterFail() {
    // After a lost level has been cleared the board is back in plain play under the dialog, so
    // that is the state to test for here, not a lost one.
    if (m_pBoard && m_pBoard->InPlainPlay()) {
        SwitchControl(true);
        gotoCurLayer();
    }
}

void TabbixLayer::HideAwardOverlay() {
    // The overlay is hidden and not removed, so the next award finds it by its tag.
    if (auto* overlay = getChildByTagAs<AwardScoreLayer>(kTagAwardScore))
        overlay->setVisible(false);
}
