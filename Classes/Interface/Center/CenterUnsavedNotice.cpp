// SPDX-License-Identifier: MIT
// The main menu's notice that progress is not being saved: the store file could not be
// written (a full disk, a disk error, no permission), so this run plays on a copy of the
// record in memory. The log says why once; the player learns it here.

#include "Interface/Center/CenterLayer.h"
#include "engine/director/Director.h"
#include "engine/store/Settings.h"
#include "engine/ui/LabelTTF.h"

namespace {

constexpr int kNoticeZOrder = 50;
constexpr float kNoticeFontSize = 24.f;
constexpr float kNoticeBottom = 18.f;
constexpr const char* kNoticeText = "Progress cannot be saved right now.";

}  // namespace

void CenterLayer::CreateUnsavedNotice() {
    if (engine::Settings::instance().memoryReason().empty())
        return;
    engine::LabelTTF* notice = engine::LabelTTF::create(kNoticeText, "", kNoticeFontSize);
    if (!notice)
        return;
    notice->setName("ttf_unsaved");
    notice->setColor(engine::Color3B(150, 20, 60));
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    notice->setPosition(visible.width / 2, kNoticeBottom);
    addChild(notice, kNoticeZOrder);
}
