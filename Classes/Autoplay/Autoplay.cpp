// SPDX-License-Identifier: MIT
// The autoplay driver: looks at the running scene before every frame and acts as a player
// would, through the same touch path as a finger. It never calls a button handler or the
// board directly, so a run exercises the screens exactly as they are played.

#include "Autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "Board/Planner.h"
#include "Board/SolverBudget.h"
#include "Common/GameConstants.h"
#include "Common/GameTypes.h"
#include "Interface/Center/CenterLayer.h"
#include "Interface/Shop/CoinShowLayer.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "Interface/WinAndLost/GameFailLayer.h"
#include "Interface/WinAndLost/GameWin.h"
#include "User/TabbixDataMgr.h"
#include "engine/director/Director.h"
#include "engine/platform/NodeLookup.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kStopDone = -1;     // exit status 0
constexpr int kStopStalled = -4;  // exit status 3
constexpr double kStallSeconds = 120.0;
// A dialog button pressed once gets this long to take effect before it is pressed again.
constexpr double kPressRetrySeconds = 1.0;

engine::Scene* RunningScene() {
    return engine::Director::instance().getRunningScene();
}

template <class T>
T* SceneChild(int tag) {
    engine::Scene* scene = RunningScene();
    return scene ? scene->getChildByTagAs<T>(tag) : nullptr;
}

template <class T>
T* ShownSceneChild(int tag) {
    T* node = SceneChild<T>(tag);
    return node && node->isVisible() ? node : nullptr;
}

// A dialog has arrived when its drop-in is over: it rests at the origin, not moving.
bool HasArrived(const engine::Node* dialog) {
    return dialog->getNumberOfRunningActions() == 0 && std::fabs(dialog->getPosition().y) < 0.5f;
}

bool Enabled(const engine::ControlButton* button) {
    return button && button->isEnabled() && button->isVisibleInTree();
}

// A view point, as a finger would touch it.
void TapNode(engine::HeadlessControl& control, const engine::Node& node) {
    control.tap(engine::Director::instance().convertToUI(engine::sceneCentreOf(node)));
}

/// What the driver sees of the game; when none of it changes for a long time, the run is
/// stuck.
struct Observation {
    const void* screen = nullptr;
    int status = -1;
    int tilesLeft = 0;
    int score = 0;
    int coins = 0;
    int lives = 0;
    bool canTap = false;
    bool menu = false;
    unsigned dialogs = 0;  ///< one bit per visible dialog
    int countdown = 0;

    bool operator==(const Observation& o) const {
        return screen == o.screen && status == o.status && tilesLeft == o.tilesLeft &&
               score == o.score && coins == o.coins && lives == o.lives && canTap == o.canTap &&
               menu == o.menu && dialogs == o.dialogs && countdown == o.countdown;
    }
    bool operator!=(const Observation& o) const { return !(*this == o); }
};

class AutoplayDriver : public engine::HeadlessDriver {
public:
    AutoplayDriver(int levels, AutoplayPlayer player)
        : m_levels(levels),
          m_solver(player.solver),
          m_planner(board::SolverWorkForMs(player.budgetMs)) {}

    int beforeFrames(engine::HeadlessControl& control) override {
        const double now = engine::Director::instance().getClock().elapsed();
        const Observation seen = Observe();
        if (seen != m_lastSeen || m_lastChange < 0) {
            m_lastSeen = seen;
            m_lastChange = now;
        } else if (now - m_lastChange >= kStallSeconds) {
            std::fprintf(stderr,
                         "autoplay: nothing happened for %.0f s of game time (level %d, board "
                         "status %d, level ends so far: %d); stopping\n",
                         kStallSeconds, getTabbixDataMgr()->getLevel(), seen.status, m_levelEnds);
            std::fflush(stderr);
            return kStopStalled;
        }

        if (ReportLevelEnd() && m_levelEnds >= m_levels)
            return kStopDone;
        if (m_gaveUp && seen.menu && !seen.screen)
            return kStopDone;  // the game is over
        Act(control, now);
        return 1;
    }

private:
    Observation Observe() const {
        Observation seen;
        TabbixDataMgr* record = getTabbixDataMgr();
        seen.score = record->getCurScore();
        seen.coins = record->getCurMoney();
        seen.lives = record->getLifeItemCount();
        seen.menu = SceneChild<CenterLayer>(kTagCenterLayer) != nullptr;
        if (TabbixLayer* screen = SceneChild<TabbixLayer>(kTagTabbixLayer)) {
            seen.screen = screen;
            if (Tabbix* board = screen->getBoard()) {
                seen.status = board->getStatus();
                seen.tilesLeft = board->getLeftStarNum();
                seen.canTap = board->CheckCanClick();
            }
        }
        const int dialogTags[] = {kTagGameWin, kTagGameFail, kTagCoinShow, kTagPauseLayer};
        for (int i = 0; i < 4; ++i)
            if (ShownSceneChild<engine::Node>(dialogTags[i]))
                seen.dialogs |= 1u << i;
        if (auto* fail = ShownSceneChild<GameFailLayer>(kTagGameFail))
            seen.countdown = fail->GetCountdown();
        if (auto* win = ShownSceneChild<GameWin>(kTagGameWin))
            seen.dialogs |= win->GetOfferPopup() ? 1u << 8 : 0u;
        return seen;
    }

    /// Prints the line of a level that has just ended; true when one did.
    bool ReportLevelEnd() {
        TabbixLayer* screen = SceneChild<TabbixLayer>(kTagTabbixLayer);
        Tabbix* board = screen ? screen->getBoard() : nullptr;
        const int status = board ? board->getStatus() : -1;
        const bool ended = status == kStatusPassLevel || status == kStatusGameOver;
        const bool wasEnded = m_lastStatus == kStatusPassLevel || m_lastStatus == kStatusGameOver;
        const bool sameBoard = board == m_lastBoard;
        m_lastBoard = board;
        m_lastStatus = status;
        if (!ended || (sameBoard && wasEnded))
            return false;

        TabbixDataMgr* record = getTabbixDataMgr();
        int left = board->getLeftStarNum();
        if (auto* pass = board->getPassState())
            left = pass->m_nLeft;
        std::printf("level %d %s score %d left %d\n", record->getLevel(),
                    status == kStatusPassLevel ? "passed" : "failed", record->getCurScore(), left);
        std::fflush(stdout);
        ++m_levelEnds;
        return true;
    }

    void Act(engine::HeadlessControl& control, double now) {
        if (auto* offer = ShownSceneChild<CoinShowLayer>(kTagCoinShow)) {
            if (offer->m_pBtnClose)
                PressOnce(control, *offer->m_pBtnClose, now);
            return;
        }
        if (auto* win = ShownSceneChild<GameWin>(kTagGameWin)) {
            AnswerPass(control, *win, now);
            return;
        }
        if (auto* fail = ShownSceneChild<GameFailLayer>(kTagGameFail)) {
            if (!fail->IsDismissed()) {
                AnswerFailure(control, *fail, now);
                return;
            }
        }
        if (ShownSceneChild<engine::Node>(kTagPauseLayer))
            return;  // nobody asked for it; leave it to the stall guard

        TabbixLayer* screen = SceneChild<TabbixLayer>(kTagTabbixLayer);
        if (!screen) {
            StartFromMenu(control);
            return;
        }
        TapChosenGroup(control, *screen);
    }

    void StartFromMenu(engine::HeadlessControl& control) {
        if (m_started)
            return;
        auto* menu = SceneChild<CenterLayer>(kTagCenterLayer);
        if (!menu || !Enabled(menu->m_pBtnStartGame))
            return;
        m_started = control.press("btn_startgame");
    }

    void AnswerPass(engine::HeadlessControl& control, GameWin& win, double now) {
        if (!HasArrived(&win))
            return;
        if (engine::Node* popup = win.GetOfferPopup()) {
            // The tool offer of the early levels holds the dialog's buttons: decline it.
            if (popup->getTag() == kWinOfferPopupTag)
                if (engine::Node* close = popup->getChildByTag(kWinOfferCloseTag))
                    PressOnce(control, *close, now);
            return;
        }
        if (Enabled(win.m_pBtnNext))
            PressOnce(control, *win.m_pBtnNext, now);
    }

    void AnswerFailure(engine::HeadlessControl& control, GameFailLayer& fail, double now) {
        if (!HasArrived(&fail) || !Enabled(fail.m_pBtnRetry) || !Enabled(fail.m_pBtnClose))
            return;
        TabbixDataMgr* record = getTabbixDataMgr();
        const bool canContinue = record->getLifeItemCount() >= 1 ||
                                 record->getCurMoney() >= GameFailLayer::kContinueCoins;
        if (canContinue) {
            PressOnce(control, *fail.m_pBtnRetry, now);
        } else if (PressOnce(control, *fail.m_pBtnClose, now)) {
            m_gaveUp = true;
        }
    }

    void TapChosenGroup(engine::HeadlessControl& control, TabbixLayer& screen) {
        Tabbix* board = screen.getBoard();
        if (!board || !screen.isBoardInputEnabled() || !board->CheckCanClick() ||
            !board->InPlainPlay()) {
            return;
        }
        board::Cell tap;
        if (m_solver) {
            if (!m_planner.choose(board->getGrid(), tap))
                return;
        } else {
            const AutoplayChoice choice = PickLargestGroup(board->getGrid());
            if (choice.size < 2)
                return;
            tap = board::Cell{choice.row, choice.col};
        }
        control.tap(engine::Director::instance().convertToUI(CellCenter(tap.row, tap.col)));
    }

    /// Presses `button` unless the same button was pressed less than a moment ago (its
    /// effect may take a few frames to show). True when it pressed.
    bool PressOnce(engine::HeadlessControl& control, const engine::Node& button, double now) {
        if (&button == m_lastPressed && now - m_lastPressTime < kPressRetrySeconds)
            return false;
        TapNode(control, button);
        m_lastPressed = &button;
        m_lastPressTime = now;
        return true;
    }

    const int m_levels;
    const bool m_solver;
    /// Keeps the solver's line from tap to tap.
    board::Planner m_planner;
    int m_levelEnds = 0;
    bool m_started = false;
    bool m_gaveUp = false;
    const Tabbix* m_lastBoard = nullptr;
    int m_lastStatus = -1;
    Observation m_lastSeen;
    double m_lastChange = -1.0;
    const engine::Node* m_lastPressed = nullptr;
    double m_lastPressTime = 0.0;
};

}  // namespace

std::unique_ptr<engine::HeadlessDriver> MakeAutoplayDriver(int levels, AutoplayPlayer player) {
    return std::make_unique<AutoplayDriver>(levels, player);
}
