#pragma once
// Play states. The board owns exactly one; `Tabbix::changeState` is the only place where
// the current state changes hands (exit of the old, delete, enter of the new).

class Tabbix;

class TabbixState {
public:
    explicit TabbixState(int status, Tabbix* board) : m_nStatus(status), m_pBoard(board) {}
    virtual ~TabbixState() = default;
    virtual void enter() = 0;
    virtual void execute(float dt) = 0;
    virtual void exit() = 0;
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
    void execute(float dt) override;
    void exit() override {}
};

class GameRunningState : public TabbixState {
public:
    explicit GameRunningState(Tabbix* board) : TabbixState(kStatusRunning, board) {}
    void enter() override {}
    void execute(float) override {}
    void exit() override {}
};

class GamePassLevelState : public TabbixState {
public:
    explicit GamePassLevelState(Tabbix* board) : TabbixState(kStatusPassLevel, board) {}
    void enter() override;
    void execute(float dt) override;
    void exit() override;
    bool IsFinished() const { return m_bFinished; }

    int m_nLeft = 0;
    bool m_bCounted = false;
    bool m_bFinished = false;
};

class GameOverState : public TabbixState {
public:
    explicit GameOverState(Tabbix* board);
    void enter() override;
    void execute(float dt) override;
    void exit() override {}

    int m_nSteps = 0;
};

class UseHammerState : public TabbixState {
public:
    explicit UseHammerState(Tabbix* board) : TabbixState(kStatusHammer, board) {}
    void enter() override {}
    void execute(float) override {}
    void exit() override {}
};

class UseResetState : public TabbixState {
public:
    explicit UseResetState(Tabbix* board) : TabbixState(kStatusReset, board) {}
    void enter() override {}
    void execute(float) override {}
    void exit() override {}
};

class UseChangeColorState : public TabbixState {
public:
    explicit UseChangeColorState(Tabbix* board) : TabbixState(kStatusChangeColor, board) {}
    void enter() override {}
    void execute(float) override {}
    void exit() override {}

    bool m_bColorChosen = false;
};
