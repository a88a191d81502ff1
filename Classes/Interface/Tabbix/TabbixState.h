// SPDX-License-Identifier: MIT
#pragma once
// Play states. The board owns exactly one; `Tabbix::changeState` is the only place where
// the current state changes hands (exit of the old, its release, enter of the new). A state
// never replaces itself: it returns its successor and the board installs it, so no state
// is destroyed while one of its own members runs.

#include <memory>

#include "engine/base/Types.h"

class Tabbix;

/// The tools whose button, pressed again while the tool waits for its cell, cancels it.
enum class BoardTool { Hammer, ChangeColor };

class TabbixState {
public:
    explicit TabbixState(int status, Tabbix* board) : m_nStatus(status), m_pBoard(board) {}
    virtual ~TabbixState() = default;
    virtual void enter() = 0;
    /// One frame; the state that follows, or null to stay.
    virtual std::unique_ptr<TabbixState> execute(float dt) = 0;
    virtual void exit() = 0;
    /// A tap at p (screen points) once the board takes taps. Outside the tools a tap
    /// selects the group under it and clears it when it was already selected.
    virtual void onTap(engine::Vec2 p);
    /// The button of `tool` pressed again: the state that follows when this state is that
    /// tool waiting for its cell, otherwise null (the press does nothing).
    virtual std::unique_ptr<TabbixState> onCancel(BoardTool tool) {
        (void)tool;
        return nullptr;
    }
    /// The shuffle's tiles have begun to move, or it moved none: the state that follows,
    /// or null when no shuffle is under way.
    virtual std::unique_ptr<TabbixState> onShuffleMoved() { return nullptr; }
    /// Plain play: a tap selects and clears groups, a tool may start and the hint may
    /// show; never during the deal, another tool or a level end.
    virtual bool isPlainPlay() const { return false; }
    /// Whether a shuffle is under way (its tiles have not all set off yet): a further
    /// shuffle request shuffles again from where they are headed.
    virtual bool isShuffling() const { return false; }
    /// Whether the level has ended here (passed or failed): its result is on the way and
    /// no move may hand the board back to play.
    virtual bool endsLevel() const { return false; }
    int GetStatus() const { return m_nStatus; }

protected:
    int m_nStatus;
    Tabbix* m_pBoard;
    float m_fElapsed = 0.f;  ///< seconds toward the next 0.3-s step
};

enum TabbixStatus {
    kStatusInit = 0,
    kStatusRunning = 1,
    kStatusPassLevel = 2,
    kStatusGameOver = 3,
    kStatusHammer = 4,
    kStatusReset = 5,
    kStatusChangeColor = 6,
};

class GameInitState : public TabbixState {
public:
    explicit GameInitState(Tabbix* board) : TabbixState(kStatusInit, board) {}
    void enter() override {}
    std::unique_ptr<TabbixState> execute(float dt) override;
    void exit() override {}
};

class GameRunningState : public TabbixState {
public:
    explicit GameRunningState(Tabbix* board) : TabbixState(kStatusRunning, board) {}
    void enter() override {}
    std::unique_ptr<TabbixState> execute(float) override { return nullptr; }
    void exit() override {}
    bool isPlainPlay() const override { return true; }
};

class GamePassLevelState : public TabbixState {
public:
    explicit GamePassLevelState(Tabbix* board) : TabbixState(kStatusPassLevel, board) {}
    void enter() override;
    std::unique_ptr<TabbixState> execute(float dt) override;
    void exit() override;
    bool endsLevel() const override { return true; }
    bool IsFinished() const { return m_bFinished; }

    int m_nLeft = 0;
    bool m_bCounted = false;
    bool m_bFinished = false;
};

class GameOverState : public TabbixState {
public:
    explicit GameOverState(Tabbix* board);
    void enter() override;
    std::unique_ptr<TabbixState> execute(float dt) override;
    void exit() override {}
    bool endsLevel() const override { return true; }

    int m_nSteps = 0;
};

class UseHammerState : public TabbixState {
public:
    explicit UseHammerState(Tabbix* board) : TabbixState(kStatusHammer, board) {}
    void enter() override {}
    std::unique_ptr<TabbixState> execute(float) override { return nullptr; }
    void exit() override {}
    /// The hammer strikes the 3 x 3 block around the tapped tile.
    void onTap(engine::Vec2 p) override;
    std::unique_ptr<TabbixState> onCancel(BoardTool tool) override;
};

class UseResetState : public TabbixState {
public:
    explicit UseResetState(Tabbix* board) : TabbixState(kStatusReset, board) {}
    void enter() override {}
    std::unique_ptr<TabbixState> execute(float) override { return nullptr; }
    void exit() override {}
    /// The shuffle is not a thing to aim: taps wait until its tiles have set off.
    void onTap(engine::Vec2) override {}
    std::unique_ptr<TabbixState> onShuffleMoved() override;
    bool isShuffling() const override { return true; }
};

class UseChangeColorState : public TabbixState {
public:
    explicit UseChangeColorState(Tabbix* board) : TabbixState(kStatusChangeColor, board) {}
    void enter() override {}
    std::unique_ptr<TabbixState> execute(float) override { return nullptr; }
    void exit() override {}
    /// A tap picks a colour from the palette, then recolours the tapped tile.
    void onTap(engine::Vec2 p) override;
    std::unique_ptr<TabbixState> onCancel(BoardTool tool) override;

    bool m_bColorChosen = false;
};
