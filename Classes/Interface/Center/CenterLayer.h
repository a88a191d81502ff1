// SPDX-License-Identifier: MIT
#pragma once
// The main menu (scene tag 12): coins, best score and player id; new game, continue, the
// sound switch, help, the offer dialogs and the quick-offer panel.

#include <string>

#include "TabbixBaseLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"

class CenterLayer : public TabbixBaseLayer {
public:
    static CenterLayer* create();
    bool init() override;
    void onEnter() override;

    /// Coins, the award rule (reward button and glow), best score.
    void Update();
    /// After a grant: Update().
    void RefreshAfterGrant() override { Update(); }
    void SetMoney(int coins);
    void RefreshHighScore();
    void SetUserId(const std::string& text);
    /// A passed level, a saved board or a failed level waits to be continued.
    bool CheckCanResume();
    void ShowSuccessWnd();
    void ShowFailedWnd();
    void SwitchControl(bool on) override;

    void OnStartGame(engine::Ref* sender, engine::ControlEvent event);
    void OnContinue(engine::Ref* sender, engine::ControlEvent event);
    void OnShop(engine::Ref* sender, engine::ControlEvent event);
    void OnCoin(engine::Ref* sender, engine::ControlEvent event);
    void OnGift(engine::Ref* sender, engine::ControlEvent event);
    void OnReward(engine::Ref* sender, engine::ControlEvent event);
    void OnHelp(engine::Ref* sender, engine::ControlEvent event);
    void OnSet(engine::Ref* sender, engine::ControlEvent event);
    void OnEnergy(engine::Ref* sender, engine::ControlEvent event);
    void OnBag(engine::Ref* sender, engine::ControlEvent event);
    void OnNet(engine::Ref* sender, engine::ControlEvent event);
    void OnMessage(engine::Ref* sender, engine::ControlEvent event);

    /// The quick-offer panel: open, take offer `row` (0 hammer, 1 change colour, 2 reset,
    /// 3 five coins), close.
    void OpenQuickOffer();
    void TakeQuickOffer(int row);
    void CloseQuickOffer();
    engine::Menu* GetQuickOfferButton() const { return m_pQuickOfferButton; }
    engine::Node* GetQuickOfferPanel() const { return m_pQuickOfferPanel; }

    engine::ControlButton* m_pBtnStartGame = nullptr;
    engine::ControlButton* m_pBtnContinue = nullptr;
    engine::ControlButton* m_pBtnShop = nullptr;
    engine::ControlButton* m_pBtnCoin = nullptr;
    engine::ControlButton* m_pBtnGift = nullptr;
    engine::ControlButton* m_pBtnReward = nullptr;
    engine::ControlButton* m_pBtnHelp = nullptr;
    engine::ControlButton* m_pBtnSet = nullptr;
    engine::Sprite* m_pSpSetPao = nullptr;
    engine::Sprite* m_pClosePop = nullptr;
    engine::Sprite* m_pSpLight2 = nullptr;
    engine::LabelBMFont* m_pBmfCoin = nullptr;
    engine::LabelBMFont* m_pBmfHighScore = nullptr;
    engine::LabelTTF* m_pTtfId = nullptr;

protected:
    CenterLayer() = default;
    const LayoutTable* GetLayoutTable() const override;

private:
    void CreateQuickOfferButton();
    /// A line at the foot of the menu while the record cannot be saved this run.
    void CreateUnsavedNotice();
    void StartIdleAnimations();
    void ApplySoundSwitch(bool on);
    void ReopenGame(int resumeKind);
    void SetMenuTouchesEnabled(bool enabled);
    template <class Dialog>
    Dialog* OpenDialog(const char* className, int tag);

    engine::Menu* m_pQuickOfferButton = nullptr;
    engine::Node* m_pQuickOfferPanel = nullptr;
};

using CenterLayerLoader = engine::NodeLoaderFor<CenterLayer>;
