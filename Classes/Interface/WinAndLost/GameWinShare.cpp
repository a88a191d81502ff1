// SPDX-License-Identifier: MIT
// The passed-level dialog's share button: the platform's share hook is the clipboard here,
// so the button puts the result there as a short text and says so.

#include "Common/StringUtil.h"
#include "Interface/WinAndLost/GameWin.h"
#include "User/TabbixDataMgr.h"
#include "engine/actions/Action.h"
#include "engine/platform/Share.h"
#include "engine/ui/LabelTTF.h"

namespace {

constexpr int kCopiedNoticeTag = 521;
constexpr float kNoticeRise = 74.f;  // above the share button, on the panel
constexpr float kNoticeSeconds = 1.2f;

}  // namespace

std::string GameWin::ShareText(int level, int score) {
    return FormatInts("Level %d cleared with %d points in Tabbix", {level, score}, 127);
}

void GameWin::ShareResult() {
    TabbixDataMgr* record = getTabbixDataMgr();
    if (!engine::shareText(ShareText(record->getLevel(), record->getCurScore())))
        return;  // nothing was copied, so nothing says it was
    removeChildByTag(kCopiedNoticeTag);
    engine::LabelTTF* notice = engine::LabelTTF::create("Copied", "DPCarved", 34.f);
    if (!notice)
        return;
    engine::Vec2 at(186.f, 146.f + kNoticeRise);
    if (m_pBtnWeixin)
        at = m_pBtnWeixin->getPosition() + engine::Vec2(0.f, kNoticeRise);
    notice->setPosition(at);
    notice->setColor(engine::Color3B(112, 72, 168));
    addChild(notice, 200, kCopiedNoticeTag);
    notice->runAction(
        engine::Sequence::create({engine::DelayTime::create(kNoticeSeconds),
                                  engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
}
