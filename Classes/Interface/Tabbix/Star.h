#pragma once
// One tile: a sprite of colour 1..5 ("stars/red.png", "stars/yellow.png",
// "stars/purple.png", "stars/green.png", "stars/blue.png"), its cell, its destination and
// source points, and the per-frame motion step toward the destination.

#include "engine/scene/Sprite.h"

class Star : public engine::Sprite {
public:
    /// Null when the tile's picture cannot be loaded (or the colour is not 1..5).
    static Star* create(int color, int row, int col);
    static const char* ImageForColor(int color);

    /// Motion step (see the board's rules): both axes at m_nSpeed px/s, the hop via
    /// m_bReturn, at rest one frame after arrival.
    void onUpdate(float dt);

    void setPos(engine::Vec2 p) { setPosition(p); }
    void setDestPos(engine::Vec2 p) { m_ptDest = p; }
    engine::Vec2 getDestPos() const { return m_ptDest; }
    void setSrcPos(engine::Vec2 p) { m_ptSrc = p; }
    engine::Vec2 getSrcPos() const { return m_ptSrc; }
    /// The highlight of a selected tile.
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    int getColor() const { return m_nColor; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
              uint8_t opacity) override;

    int m_nColor = 0;
    int m_nRow = 0;
    int m_nCol = 0;
    int m_nSpeed = 1500;  ///< px per second on each axis; the board keeps it
    bool m_bReturn = false;
    bool m_bClickable = true;
    bool m_bAtRest = false;
    bool m_bSelected = false;
    engine::Vec2 m_ptDest;
    engine::Vec2 m_ptSrc;

protected:
    Star() = default;
};

/// Centre of cell (row, col): (72 col + 36, 72 row + 36).
inline engine::Vec2 CellCenter(int row, int col) {
    return engine::Vec2(72.f * col + 36.f, 72.f * row + 36.f);
}
