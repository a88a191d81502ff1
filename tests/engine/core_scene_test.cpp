// SPDX-License-Identifier: MIT
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using coretest::CoreTest;
using SceneTest = CoreTest;

// Keeps what one frame draws, in call order. Each beginFrame empties the list, so after several
// frames `draws` describes just the last one.
class RecordingRenderer : public Renderer {
public:
    struct Draw {
        std::string texture;
        Vec2 origin;
        uint8_t alpha;
    };
    std::vector<Draw> draws;
    void beginFrame(Color4B) override { draws.clear(); }
    void endFrame() override {}
    // The name is copied, so a Draw stays readable after its texture is gone. `origin` is where
    // the transform puts a default Vec2. Source rectangle and size are dropped.
    void drawTexture(Texture* texture, const Rect&, Size, const AffineTransform& toWorld,
                     Color4B tint) override {
        draws.push_back(Draw{texture->getName(), toWorld.apply(Vec2()), tint.a});
    }
    // Plain fills leave no trace, so drawCount() counts textured draws alone.
    void fillRect(const Rect&, const AffineTransform&, Color4B) override {}
    int drawCount() const override { return int(draws.size()); }
};

// The pixels are left as created, since the tests look at no picture. The texture's name is what
// identifies the sprite later, so it has to differ between sprites of one test.
Sprite* namedSprite(const std::string& name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    return Sprite::createWithTexture(Texture::createWithSurface(surface, name));
}

std::vector<std::string> names(const RecordingRenderer& renderer) {
    std::vector<std::string> out;
    for (const auto& draw : renderer.draws)
        out.push_back(draw.texture);
    return out;
}

// A parent is drawn between its children: those with a negative z come before it, the others after
// it, and equal z keeps the order of the addChild calls. The sprites are therefore added out of z
// order on purpose.
TEST_F(SceneTest, DrawOrderFollowsZThenInsertion) {
    Sprite* parent = namedSprite("parent");
    scene()->addChild(parent);
    parent->addChild(namedSprite("z1"), 1);
    parent->addChild(namedSprite("z0-first"), 0);
    parent->addChild(namedSprite("z-1"), -1);
    parent->addChild(namedSprite("z0-second"), 0);
    // The child under the hidden sprite is itself visible, so its absence from the list shows that
    // invisibility cuts off the whole subtree.
    Sprite* hidden = namedSprite("hidden");
    hidden->setVisible(false);
    hidden->addChild(namedSprite("under-hidden"));
    parent->addChild(hidden, 0);

    RecordingRenderer renderer;
    Director::instance().setRenderer(&renderer);
    frames(1);
    EXPECT_EQ(names(renderer),
              (std::vector<std::string>{"z-1", "parent", "z0-first", "z0-second", "z1"}));

    parent->setOpacity(128);
    // The last child by now is "z1", although it was added first: the children stand in z order,
    // not in order of insertion. With only the parent faded, the last draw would have alpha 128
    // instead of 64.
    parent->getChildren().back()->setOpacity(128);
    frames(1);
    EXPECT_EQ(renderer.draws.back().alpha, 64);  // 128 * 128 / 255, multiplied down the tree
}

// Each axis gets its own scale, so the 720 x 1280 design area fills any frame without borders. In
// the third row that is 1080 / 720 = 1.5 across and 2160 / 1280 = 1.6875 up, and the picture is
// stretched. Both factors are exact in binary, which allows EXPECT_EQ on floats.
TEST_F(SceneTest, ExactFitConvertsBetweenViewAndScene) {
    struct Row {
        Size frame;
        float scaleX, scaleY;
    };
    const Row rows[] = {{{720.f, 1280.f}, 1.f, 1.f},
                        {{1080.f, 1920.f}, 1.5f, 1.5f},
                        {{1080.f, 2160.f}, 1.5f, 1.6875f}};
    Director& director = Director::instance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame.height);
        director.setFrameSize(row.frame);
        EXPECT_EQ(director.getScaleX(), row.scaleX);
        EXPECT_EQ(director.getScaleY(), row.scaleY);
        EXPECT_EQ(director.getVisibleSize(), Size(720.f, 1280.f));
        // View coordinates grow downwards from the top left and scene coordinates upwards from the
        // bottom left, so the view's origin is the scene's top edge.
        EXPECT_EQ(director.convertToGL(Vec2(0.f, 0.f)), Vec2(0.f, 1280.f));
        EXPECT_EQ(director.convertToGL(Vec2(row.frame.width, row.frame.height)), Vec2(720.f, 0.f));
        // The centre of cell (row 0, column 1) and back.
        Vec2 view = director.convertToUI(Vec2(108.f, 36.f));
        // 1244 is 1280 - 36, the flipped y. In the third row the point becomes (162, 2099.25).
        EXPECT_EQ(view, Vec2(108.f * row.scaleX, 1244.f * row.scaleY));
        EXPECT_EQ(director.convertToGL(view), Vec2(108.f, 36.f));
    }
}

TEST_F(SceneTest, TreeLookupLifeCycleAndRemoval) {
    std::vector<std::string> events;
    // Entering is recorded before the base call and leaving after it. The base calls pass the
    // event on to the children, so the journal shows parents entering first and leaving last.
    struct Watched : Layer {
        std::vector<std::string>* events;
        std::string name;
        void onEnter() override {
            events->push_back("enter " + name);
            Layer::onEnter();
        }
        void onExit() override {
            Layer::onExit();
            events->push_back("exit " + name);
        }
    };
    auto watched = [&](const std::string& name) {
        // The journal pointer has no initial value, so it must be set before the layer can enter a
        // running scene.
        auto* layer = new Watched();
        layer->init();
        layer->events = &events;
        layer->name = name;
        layer->autorelease();
        return layer;
    };
    Watched* menu = watched("menu");
    Watched* label = watched("label");
    label->setName("title");
    // The menu is not in the scene yet, so this raises no event. Both layers enter when the menu
    // is added below.
    menu->addChild(label);
    scene()->addChild(menu, 1, 12);
    EXPECT_EQ(events, (std::vector<std::string>{"enter menu", "enter label"}));
    EXPECT_EQ(scene()->getChildByTag(12), menu);
    // The tag matches but the node is a Layer, and the typed lookup answers null for the wrong
    // type.
    EXPECT_EQ(scene()->getChildByTagAs<Sprite>(12), nullptr);
    EXPECT_EQ(scene()->findByName("title"), label);
    EXPECT_TRUE(label->isRunning());

    events.clear();
    scene()->removeChildByTag(12);
    EXPECT_EQ(events, (std::vector<std::string>{"exit label", "exit menu"}));
    EXPECT_FALSE(label->isRunning());
    // Both layers may still be read after the removal, because the autorelease pool holds them and
    // no frame runs in this test.
    EXPECT_EQ(menu->getParent(), nullptr);
    menu->removeFromParent();  // without a parent: nothing
    EXPECT_TRUE(AutoreleasePool::instance().contains(menu));

    // A new scene replaces the running one: the old one leaves first.
    Watched* other = watched("other");
    scene()->addChild(other);
    Scene* next = Scene::create();
    next->addChild(watched("next"));
    // Drops the "enter other" entry, so that the journal holds the scene change alone.
    events.clear();
    Director::instance().runWithScene(next);
    EXPECT_EQ(events, (std::vector<std::string>{"exit other", "enter next"}));
    Director::instance().reset();  // the layers write into this test's journal
}

// Checks a rotated child under a scaled parent in both directions. The tolerances absorb the
// rounding of the float sine and cosine at 90 degrees.
TEST_F(SceneTest, TransformsWithAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 200.f);
    parent->setScale(2.f);
    scene()->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(40.f, 20.f));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10.f, 10.f);
    child->setRotation(90.f);  // clockwise: local +x points down
    parent->addChild(child);

    // (20, 10) is the anchor of a 40 x 20 node, so it lands on the child's position whatever the
    // rotation: 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220.
    Vec2 centre = child->convertToWorldSpace(Vec2(20.f, 10.f));
    EXPECT_NEAR(centre.x, 120.f, 1e-4f);
    EXPECT_NEAR(centre.y, 220.f, 1e-4f);
    // Ten units right of the anchor turn into ten units down, giving (10, 0) in the parent and
    // (120, 200) in the world.
    Vec2 right = child->convertToWorldSpace(Vec2(30.f, 10.f));
    EXPECT_NEAR(right.x, 120.f, 1e-4f);
    EXPECT_NEAR(right.y, 200.f, 1e-4f);
    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 30.f, 1e-4f);
    EXPECT_NEAR(back.y, 10.f, 1e-4f);

    // The box is in the parent's space, without the parent's scale. Around (10, 10) it spans x
    // from 0 to 20 and y from -10 to 30.
    Rect box = child->getBoundingBox();  // rotated a quarter turn: 20 wide, 40 high
    EXPECT_NEAR(box.minX(), 0.f, 1e-4f);
    EXPECT_NEAR(box.maxY(), 30.f, 1e-4f);
    EXPECT_NEAR(box.size.width, 20.f, 1e-4f);
}

}  // namespace
