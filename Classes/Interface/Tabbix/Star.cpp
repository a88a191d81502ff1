// SPDX-License-Identifier: MIT
#include "Interface/Tabbix/Star.h"

#include <cmath>

#include "Interface/Tabbix/Tabbix.h"
#include "engine/render/Texture.h"

namespace {

// Below this distance an axis counts as arrived (2^-23).
constexpr float kArrived = 1.1920929e-7f;

constexpr const char* kColorImages[] = {
    "stars/red.png", "stars/yellow.png", "stars/purple.png", "stars/green.png", "stars/blue.png",
};

// Each axis runs at the full speed or stands still, independently of the other. A tile 72 px away
// in x and 144 px in y therefore moves diagonally at first, then straight on once x has arrived.
float AxisVelocity(float from, float to, int speed) {
    if (std::fabs(from - to) < kArrived)
        return 0.f;
    return from < to ? float(speed) : -float(speed);
}

}  // namespace

const char* Star::ImageForColor(int index) {
    if (index < 1 || index > 5)
        return nullptr;
    return kColorImages[index - 1];
}

// The clamp keeps m_nIndex within 1..5, so getPath never hands a null name to initWithFile in
// create.
Star::Star(int index) : m_nIndex(index < 1 ? 1 : (index > 5 ? 5 : index)) {}

Star* Star::create(int index, int row, int col) {
    auto* star = new Star(index);
    star->m_nRow = row;
    star->m_nCol = col;
    if (!star->initWithFile(star->getPath())) {
        star->release();
        return nullptr;
    }
    star->autorelease();
    return star;
}

Star::~Star() = default;

// Both velocities come from the position before the step. In the frame a tile reaches its
// destination they are still nonzero, so rest is recorded one frame later.
void Star::onUpdate(float dt) {
    const engine::Vec2 pos = getPosition();
    const float vx = AxisVelocity(pos.x, m_ptDestPos.x, Tabbix::getSpeed());
    const float vy = AxisVelocity(pos.y, m_ptDestPos.y, Tabbix::getSpeed());

    float x = pos.x + dt * vx;
    // Stops an overshoot exactly on the destination: at 1500 px/s and dt 0.016 a step is 24 px, so
    // a tile 10 px short would otherwise pass it and swing back and forth.
    if ((vx > 0.f && x > m_ptDestPos.x) || (vx < 0.f && x < m_ptDestPos.x))
        x = m_ptDestPos.x;

    float y = pos.y + dt * vy;
    if (vy > 0.f && y > m_ptDestPos.y) {
        y = m_ptDestPos.y;
        // The top of a hop: turn toward the cell the tile fell into.
        if (m_bReturn) {
            // From the next frame the tile heads for the source point, and clearing the flag lets
            // that second leg end in normal rest.
            m_ptDestPos = m_ptSourPos;
            m_bReturn = false;
        }
    } else if (vy < 0.f && y < m_ptDestPos.y) {
        y = m_ptDestPos.y;
    }
    setPosition(x, y);

    if (vx == 0.f && vy == 0.f) {
        m_bAtRest = true;
        if (!m_bReturn) {
            m_bClickable = true;
            // Both points are reset to the tile's own cell, for example (252, 180) for row 2,
            // column 3. If the tile stands elsewhere, it sets off for that cell in the next frame.
            m_ptSourPos = m_ptDestPos = CellCenter(m_nRow, m_nCol);
        }
    } else {
        m_bAtRest = false;
    }
}

// The stored points are checked as well as the position, because onUpdate would rewrite them if
// they differed from the cell centre.
bool Star::IsSettled() const {
    if (!m_bAtRest || m_bReturn || !m_bClickable)
        return false;
    const engine::Vec2 cell = CellCenter(m_nRow, m_nCol);
    if (m_ptDestPos.x != cell.x || m_ptDestPos.y != cell.y || m_ptSourPos.x != cell.x ||
        m_ptSourPos.y != cell.y)
        return false;
    const engine::Vec2 pos = getPosition();
    return std::fabs(pos.x - cell.x) < kArrived && std::fabs(pos.y - cell.y) < kArrived;
}

void Star::draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
                uint8_t opacity) {
    // The tile draws its own quad and leaves the blend state as earlier drawing set it.
    engine::Sprite::draw(renderer, toWorld, opacity);
}
