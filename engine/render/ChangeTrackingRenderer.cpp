// SPDX-License-Identifier: MIT
#include "engine/render/ChangeTrackingRenderer.h"

#include "engine/director/Director.h"
#include "engine/render/ChangedAreas.h"

namespace engine {

namespace {

// Beyond this share of the target, one whole frame costs less than many clipped areas.
constexpr double kWholeFrameShare = 0.6;

}  // namespace

// The new target holds nothing of the last frame, so the next endFrame draws whole. With null,
// endFrame draws nothing until a target is set again.
void ChangeTrackingRenderer::setTarget(KeptFrameRenderer* target) {
    m_target = target;
    m_haveBefore = false;
}

void ChangeTrackingRenderer::endFrame() {
    m_lastDrawn = false;
    m_lastPixels = 0;
    m_areas.clear();
    if (!m_target)
        return;
    m_target->measure();
    Color4B clear = m_recorder.clearColor();
    const std::vector<DrawCommand>& after = m_recorder.commands();
    // The comparison below sees only commands, so a changed clear colour has to force a whole
    // frame here.
    bool whole =
        m_alwaysWhole || !m_haveBefore || !m_target->keepsLastFrame() || !(clear == m_beforeClear);
    if (!whole) {
        KeptFrameRenderer* target = m_target;
        m_areas = changedAreas(
            m_before, after, [target](const Rect& scene) { return target->pixelsTouchedBy(scene); },
            [target](const DrawCommand& a, const DrawCommand& b) {
                return target->drawsSamePixels(a, b);
            });
        if (m_areas.empty()) {
            // The latest list becomes the one to compare with even though nothing was drawn; the
            // clear colour is already known to be equal.
            m_recorder.swapCommands(m_before);
            return;
        }
        long changed = 0;
        for (const PixelRect& area : m_areas)
            changed += area.area();
        // With a 720 x 1280 target (921600 pixels) the limit is 552960: a changed area of 720 x
        // 800 (576000) is drawn whole, one of 720 x 700 (504000) clipped.
        whole = double(changed) > kWholeFrameShare * double(m_target->outputArea().area());
    }
    if (whole)
        drawWhole(clear);
    else
        drawAreas(clear);
    m_lastDrawn = true;
    for (const PixelRect& area : m_areas)
        m_lastPixels += area.area();
    // Only after drawing: drawWhole and drawAreas read the recorder's commands, which this swap
    // takes away.
    m_recorder.swapCommands(m_before);
    m_beforeClear = clear;
    m_haveBefore = true;
}

void ChangeTrackingRenderer::drawWhole(Color4B clear) {
    m_target->beginFrame(clear);
    for (const DrawCommand& command : m_recorder.commands())
        command.replay(*m_target);
    m_target->endFrame();
    // Replaces any partial areas found before, so the pixel count in endFrame is that of the whole
    // target.
    m_areas.assign(1, m_target->outputArea());
}

void ChangeTrackingRenderer::drawAreas(Color4B clear) {
    const std::vector<DrawCommand>& commands = m_recorder.commands();
    m_commandPixels.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        m_commandPixels[i] = m_target->pixelsTouchedBy(commands[i].bounds);
    // Full-screen backgrounds are opaque: an area they cover need not be cleared first.
    Size design = Director::instance().getDesignResolution();
    Rect screen(0.f, 0.f, design.width, design.height);
    m_target->beginPartialFrame(m_areas);
    for (const PixelRect& area : m_areas) {
        // The lowest command touching the area decides. Unless it covers the screen opaquely, the
        // area is cleared, or the last frame's pixels could show through.
        bool covered = false;
        for (size_t i = 0; i < commands.size(); ++i) {
            if (m_commandPixels[i].intersects(area)) {
                covered = commands[i].opaquelyCovers(screen);
                break;
            }
        }
        m_target->beginArea(area, covered ? nullptr : &clear);
        const DrawCommand* end = commands.data() + commands.size();
        for (size_t i = 0; i < commands.size(); ++i) {
            if (m_commandPixels[i].intersects(area)) {
                // The target gets the commands drawn after this one, including those outside the
                // area; for the last command the range is empty.
                m_target->setCommandsAbove(&commands[i] + 1, end);
                commands[i].replay(*m_target);
            }
        }
    }
    // The range points into the recorder's list, which endFrame swaps away next, so the target
    // must not keep it.
    m_target->setCommandsAbove(nullptr, nullptr);
    m_target->endFrame();
}

}  // namespace engine
