#pragma once
// One tile: a sprite of colour 1..5 ("stars/red.png", "stars/yellow.png",
// "stars/purple.png", "stars/green.png", "stars/blue.png"), its cell, its destination and
// source points, and the per-frame motion step toward the destination.

#include "engine/scene/Sprite.h"

class Star : public engine::Sprite {
public:
    /// Null when the tile's picture cannot be loaded (or the colour is not 1..5).
    /// Autoreleased: the game screen keeps the tile alive as its child.
    static Star* create(int color, int row, int col);
    /// The texture of a colour, or null outside 1..5.
    static const char* ImageForColor(int color);

    /// Motion step (see the board's rules): both axes at m_nSpeed px/s, the hop via
    /// m_bReturn, at rest one frame after arrival.
    void onUpdate(float dt);

    /// Sets the position and the destination to the same point.
    void setPos(engine::Vec2 p) {
        setPosition(p);
        m_ptDest = p;
    }
    void setDestPos(engine::Vec2 p) { m_ptDest = p; }
    engine::Vec2 getDestPos() const { return m_ptDest; }
    void setSrcPos(engine::Vec2 p) { m_ptSrc = p; }
    engine::Vec2 getSrcPos() const { return m_ptSrc; }
    void setSourPos(engine::Vec2 p) { m_ptSrc = p; }
    engine::Vec2 getSourPos() const { return m_ptSrc; }
    /// The tile belongs to the current selection (a logical mark; the look stays).
    void setSelected(bool selected) { m_bSelected = selected; }
    bool isSelected() const { return m_bSelected; }
    void setHighLight(bool on) { m_bSelected = on; }
    bool isHighLight() const { return m_bSelected; }
    void setReturn(bool on) { m_bReturn = on; }
    int getColor() const { return m_nColor; }
    int getIndex() const { return m_nColor; }
    const char* getPath() const { return ImageForColor(m_nColor); }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
              uint8_t opacity) override;

    int m_nColor = 0;
    int m_nRow = 0;
    int m_nCol = 0;
    int m_nSpeed = 1500;  ///< px per second on each axis; the board keeps it
    bool m_bReturn = false;
    bool m_bClickable = true;
    bool m_bAtRest = true;
    bool m_bSelected = false;
    engine::Vec2 m_ptDest;
    engine::Vec2 m_ptSrc;

protected:
    Star() = default;
    ~Star() override;
};

/// Centre of cell (row, col): (72 col + 36, 72 row + 36).
inline engine::Vec2 CellCenter(int row, int col) {
    return engine::Vec2(72.f * col + 36.f, 72.f * row + 36.f);
}
