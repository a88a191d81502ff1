// SPDX-License-Identifier: MIT
// The layer base binds a layer's layout from its table: each row fills its field when the
// node is of the field's kind (else logs the row's own place and leaves it null), holds
// the node until the layer goes, gives the table's priority to the touch-first buttons as
// the layer enters, switches only the switched buttons, and turns the selector rows into
// handlers that call the layer's methods.

#include <gtest/gtest.h>

#include "Common/LayerUtil.h"
#include "TabbixBaseLayer.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"
#include "scratch_world.h"

namespace {

// Must differ from a button's default priority, or finding it on a button would not prove that the
// layer set it; the priority test asserts this before relying on it.
constexpr int kTablePriority = -7;

// A layer whose table has a row for each case under test: both flags, either one alone, none, two
// elements of an array field, and a field whose node is of another kind. The handlers only record
// their calls for the tests to read.
class TableLayer : public TabbixBaseLayer {
public:
    static TableLayer* create() { return InitAutoreleased(new TableLayer()); }

    void OnOk(engine::Ref* sender, engine::ControlEvent) {
        okSender = sender;
        ++okCalls;
    }
    void OnSide(engine::Ref*, engine::ControlEvent) { ++sideCalls; }

    // The fields start null, so a row that was not bound can be told from one that was.
    engine::ControlButton* m_pBtnOk = nullptr;
    engine::ControlButton* m_pBtnSide = nullptr;
    engine::ControlButton* m_pBtnFree = nullptr;
    engine::LabelBMFont* m_pBmfCoin = nullptr;
    engine::LabelBMFont* m_pBmfWrong = nullptr;
    engine::Sprite* m_pSpStar[2] = {nullptr, nullptr};
    engine::Ref* okSender = nullptr;
    int okCalls = 0;
    int sideCalls = 0;

protected:
    TableLayer() = default;
    // The rows hold pointers to members, not addresses inside one layer, so a single static table
    // serves every instance and the returned pointer stays valid.
    const LayoutTable* GetLayoutTable() const override {
        static const LayoutTable table{
            {
                {"btn_ok", &TableLayer::m_pBtnOk, kTouchFirst | kSwitched},
                {"btn_side", &TableLayer::m_pBtnSide, kTouchFirst},
                {"btn_free", &TableLayer::m_pBtnFree, kSwitched},
                {"bmf_coin", &TableLayer::m_pBmfCoin},
                {"bmf_wrong", &TableLayer::m_pBmfWrong},
                {"sp_star1", &TableLayer::m_pSpStar, 0},
                {"sp_star2", &TableLayer::m_pSpStar, 1},
            },
            {
                {"on_ok", &TableLayer::OnOk},
                {"on_side", &TableLayer::OnSide},
            },
            kTablePriority};
        return &table;
    }
};

// Three entries are deliberately off: btn_free names a selector with no row, bmf_wrong is a sprite
// where the field wants a label, and nobody_asks has no row at all.
const char* const kLayout = R"(
<layout class="TableLayer" width="720" height="1280">
  <button name="btn_ok" image="ui_cat/btn_blue.png" selector="on_ok" x="100" y="100"/>
  <button name="btn_side" image="ui_cat/btn_blue.png" selector="on_side" x="300" y="100"/>
  <button name="btn_free" image="ui_cat/btn_blue.png" selector="on_unknown" x="500" y="100"/>
  <bmlabel name="bmf_coin" font="fonts/tabbix_w.fnt" text="120" x="500" y="760"/>
  <sprite name="bmf_wrong" image="ui_cat/btn_blue.png"/>
  <sprite name="sp_star1" image="ui_cat/btn_blue.png"/>
  <sprite name="sp_star2" image="ui_cat/btn_blue.png"/>
  <sprite name="nobody_asks" image="ui_cat/btn_blue.png"/>
</layout>)";

class LayerTableTest : public ::testing::Test {
protected:
    // The order matters: the loader is registered before the layout is read, and the layer is
    // retained before the pool drains, or the drain could free it.
    void SetUp() override {
        ASSERT_TRUE(m_world.Open("layer-table", 1700000000));
        m_scene = engine::Scene::create();
        engine::Director::instance().runWithScene(m_scene);
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultLibrary();
        library->registerNodeLoader("TableLayer", engine::NodeLoaderFor<TableLayer>::loader());
        engine::LayoutReader reader(library);
        m_layer = dynamic_cast<TableLayer*>(reader.readNodeGraphFromString(kLayout, "table"));
        ASSERT_NE(m_layer, nullptr);
        // Held by the test alone, so that reference counts are what the layer holds.
        m_layer->retain();
        engine::AutoreleasePool::instance().drain();
    }
    void TearDown() override {
        // Null when setup failed early or when a test has already released the layer itself, so it
        // is not released twice.
        if (m_layer)
            m_layer->release();
        m_world.Close(HasFailure());
    }

    ScratchWorld m_world;
    engine::Scene* m_scene = nullptr;
    TableLayer* m_layer = nullptr;
};

TEST_F(LayerTableTest, RowsFillTheirFieldsAndAWrongKindIsLoggedAtItsRow) {
    // bmf_wrong is left out because its field must stay null; it is checked after the loop.
    const struct {
        const char* name;
        engine::Node* field;
    } rows[] = {
        {"btn_ok", m_layer->m_pBtnOk},       {"btn_side", m_layer->m_pBtnSide},
        {"btn_free", m_layer->m_pBtnFree},   {"bmf_coin", m_layer->m_pBmfCoin},
        {"sp_star1", m_layer->m_pSpStar[0]}, {"sp_star2", m_layer->m_pSpStar[1]},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.field, nullptr) << row.name;
        // Comparing names catches a node bound to the wrong field, such as the two stars swapped.
        EXPECT_EQ(row.field->getName(), row.name);
        // The layer holds each member beside its parent's reference.
        EXPECT_EQ(row.field->referenceCount(), 2u) << row.name;
    }
    EXPECT_EQ(m_layer->m_pBmfWrong, nullptr);
    // Exactly one line: none would mean the mismatch went unnoticed, more would mean that a good
    // row was logged too.
    EXPECT_EQ(m_world.LogCount("layout member 'bmf_wrong' is of the wrong kind"), 1);
    EXPECT_EQ(m_world.LogCount("layer_table_test.cpp"), 1) << "the row's own file is named";
    // Binding is refused for a name without a row, and also for a known name when the target is
    // not this layer.
    EXPECT_FALSE(m_layer->onAssignMember(m_layer, "nobody_asks", m_layer->m_pBtnOk));
    EXPECT_FALSE(m_layer->onAssignMember(m_scene, "btn_ok", m_layer->m_pBtnOk));
}

// Traces the counts: ok and side start at 2, one from the parent and one from a field. Once
// m_pBtnOk points to side, ok is down to its parent's 1 and side is at 3, held by the parent and
// by two fields.
TEST_F(LayerTableTest, RebindingKeepsOneReferenceAndTheLayerDropsItsOwnWhenItGoes) {
    engine::ControlButton* ok = m_layer->m_pBtnOk;
    engine::ControlButton* side = m_layer->m_pBtnSide;
    // The same node again: still held once, not freed by its own rebinding.
    EXPECT_TRUE(m_layer->onAssignMember(m_layer, "btn_ok", ok));
    EXPECT_EQ(ok->referenceCount(), 2u);
    // Another node: the first is let go, the second held.
    EXPECT_TRUE(m_layer->onAssignMember(m_layer, "btn_ok", side));
    EXPECT_EQ(m_layer->m_pBtnOk, side);
    EXPECT_EQ(ok->referenceCount(), 1u);
    EXPECT_EQ(side->referenceCount(), 3u);

    // Keeps both buttons alive past the layer so that their counts can still be read. This makes
    // ok 2 and side 4; the layer's end takes the parent's reference from each and both field
    // references from side.
    ok->retain();
    side->retain();
    m_scene->addChild(m_layer);
    m_scene->removeChild(m_layer);
    m_layer->release();
    // Stops TearDown from releasing the layer a second time.
    m_layer = nullptr;
    engine::AutoreleasePool::instance().drain();
    // Only the test's own references are left once the layer is gone.
    EXPECT_EQ(ok->referenceCount(), 1u);
    EXPECT_EQ(side->referenceCount(), 1u);
    ok->release();
    side->release();
}

TEST_F(LayerTableTest, PriorityAndSwitchingFollowEachRowsFlags) {
    // Read before the layer enters the scene, so it is the button's own default to compare with
    // afterwards.
    const int unset = m_layer->m_pBtnFree->getTouchPriority();
    ASSERT_NE(unset, kTablePriority);
    // Adding the layer to the scene makes it enter, which is when the table's priority is given
    // out; no frame has to run.
    m_scene->addChild(m_layer);
    EXPECT_EQ(m_layer->m_pBtnOk->getTouchPriority(), kTablePriority);
    EXPECT_EQ(m_layer->m_pBtnSide->getTouchPriority(), kTablePriority);
    EXPECT_EQ(m_layer->m_pBtnFree->getTouchPriority(), unset);

    const struct {
        bool on;
        bool ok, side, free;
    } steps[] = {{false, false, true, false}, {true, true, true, true}};
    for (const auto& step : steps) {
        m_layer->SwitchControl(step.on);
        EXPECT_EQ(m_layer->m_pBtnOk->isEnabled(), step.ok) << step.on;
        EXPECT_EQ(m_layer->m_pBtnSide->isEnabled(), step.side) << step.on;
        EXPECT_EQ(m_layer->m_pBtnFree->isEnabled(), step.free) << step.on;
    }
}

TEST_F(LayerTableTest, SelectorRowsCallTheLayersMethods) {
    m_layer->m_pBtnOk->sendActionsForControlEvent(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(m_layer->okCalls, 1);
    // The handler passes on the pressed button as the sender, not the layer.
    EXPECT_EQ(m_layer->okSender, m_layer->m_pBtnOk);
    m_layer->m_pBtnSide->sendActionsForControlEvent(engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(m_layer->sideCalls, 1);
    EXPECT_EQ(m_layer->okCalls, 1);

    // An unknown selector, or a known one asked for on another target, gives an empty handler,
    // which tests as false.
    EXPECT_FALSE(m_layer->onResolveControlSelector(m_layer, "on_unknown"));
    EXPECT_FALSE(m_layer->onResolveControlSelector(m_scene, "on_ok"));
    engine::ControlHandler handler = m_layer->onResolveControlSelector(m_layer, "on_side");
    ASSERT_TRUE(handler);
    // A resolved handler works without a button: OnSide ignores its sender, so null will do, and
    // the count goes from 1 to 2.
    handler(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(m_layer->sideCalls, 2);
}

}  // namespace
