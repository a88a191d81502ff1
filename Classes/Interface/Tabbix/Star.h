// SPDX-License-Identifier: MIT
#pragma once
// One tile: a sprite of colour 1..5 ("stars/red.png", "stars/yellow.png",
// "stars/purple.png", "stars/green.png", "stars/blue.png"), its cell, its destination and
// source points, and the per-frame motion step toward the destination.

#include "Common/GameConstants.h"
#include "engine/scene/Sprite.h"

class Star : public engine::Sprite {
public:
    /// A colour below 1 is taken as 1 and one above 5 as 5. Null when the tile's picture
    /// cannot be loaded. Autoreleased: the game screen keeps the tile alive as its child.
    static Star* create(int index, int row, int col);
    /// The texture of a colour, or null outside 1..5.
    static const char* ImageForColor(int index);

    /// Motion step (see the board's rules): both axes at Tabbix::getSpeed() px/s, the hop
    /// via m_bReturn, at rest one frame after arrival.
    void onUpdate(float dt);
    /// At rest in its own cell: onUpdate would change nothing.
    bool IsSettled() const;

    /// Sets the position and the destination to the same point.
    void setPos(engine::Vec2 p) {
        setPosition(p);
        m_ptDestPos = p;
    }
    void setDestPos(engine::Vec2 p) { m_ptDestPos = p; }
    engine::Vec2 getDestPos() const { return m_ptDestPos; }
    void setSourPos(engine::Vec2 p) { m_ptSourPos = p; }
    engine::Vec2 getSourPos() const { return m_ptSourPos; }
    /// The tile belongs to the current selection (a logical mark; the look stays).
    void setHighLight(bool on) { m_bHighLight = on; }
    bool isHighLight() const { return m_bHighLight; }
    void setReturn(bool on) { m_bReturn = on; }
    int getIndex() const { return m_nIndex; }
    /// The colour index, as getIndex.
    int getColor() const { return m_nIndex; }
    const char* getPath() const { return ImageForColor(m_nIndex); }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
              uint8_t opacity) override;

    int m_nRow = 0;
    int m_nCol = 0;
    int m_nIndex = 1;  ///< colour 1..5
    bool m_bHighLight = false;
    bool m_bClickable = true;
    engine::Vec2 m_ptDestPos;
    engine::Vec2 m_ptSourPos;  ///< where a hopping tile goes after reaching m_ptDestPos
    bool m_bReturn = false;
    bool m_bAtRest = true;

protected:
    explicit Star(int index);
    ~Star() override;
};

/// Centre of cell (row, col): (72 col + 36, 72 row + 36).
inline engine::Vec2 CellCenter(int row, int col) {
    return engine::Vec2(kCellSize * col + kCellSize / 2, kCellSize * row + kCellSize / 2);
}

/// The cell under a scene point; false off the board (and for NaN). The range is checked
/// before the conversion: a point can be anywhere, and a float past the int range does
/// not convert.
inline bool CellAt(engine::Vec2 p, int& row, int& col) {
    constexpr float kBoardSide = kCellSize * 10;
    if (!(p.x >= 0.f && p.x < kBoardSide && p.y >= 0.f && p.y < kBoardSide))
        return false;
    col = int(p.x / kCellSize);
    row = int(p.y / kCellSize);
    return col >= 0 && col <= 9 && row >= 0 && row <= 9;
}
