// SPDX-License-Identifier: MIT
// Layout files: every node kind is built, named members bind to the document root (the
// wrong kind is logged, unknown names are ignored), button selectors become handlers,
// nested layers bind to their own root, and damaged files give null with one log line.

#include <map>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui_support.h"

namespace {

using engine::Node;
using engine::Vec2;

/// A layer that knows a few members of set kinds and two selectors, and records what the
/// reader offered.
class BindingLayer : public engine::Layer,
                     public engine::MemberBinder,
                     public engine::SelectorResolver,
                     public engine::LayoutLoadedListener {
public:
    static BindingLayer* create() {
        auto* layer = new BindingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Returns true for a name this layer knows and false for one it does not, which the reader
    // passes over quietly. The expectations also hold the reader to its order: members first, then
    // one report that the tree is loaded.
    bool onAssignMember(engine::Ref* target, const std::string& name, Node* node) override {
        EXPECT_EQ(target, this);
        EXPECT_EQ(loadedCalls, 0) << "members bind before the tree is reported loaded";
        if (name == "sp_bg")
            return bind<engine::Sprite>(name, node);
        if (name == "frame")
            return bind<engine::Scale9Sprite>(name, node);
        if (name == "ttf_id")
            return bind<engine::LabelTTF>(name, node);
        if (name == "bmf_coin")
            return bind<engine::LabelBMFont>(name, node);
        if (name == "btn_ok")
            return bind<engine::ControlButton>(name, node);
        if (name == "group")
            return bind<Node>(name, node);
        // This sprite sits inside the plain node "group", yet it is offered to the document root
        // like the direct children.
        if (name == "sp_star")
            return bind<engine::Sprite>(name, node);
        // The layout gives this name to a sprite, so the cast in bind() fails on purpose.
        if (name == "bmf_wrong")
            return bind<engine::LabelBMFont>(name, node);
        return false;
    }
    engine::ControlHandler onResolveControlSelector(engine::Ref* target,
                                                    const std::string& selector) override {
        EXPECT_EQ(target, this);
        if (selector == "on_ok")
            return [this](engine::Ref* sender, engine::ControlEvent) {
                okSender = sender;
                ++okCalls;
            };
        // An empty handler means the selector is unknown, and the button then does nothing when
        // tapped.
        return {};
    }
    void onNodeLoaded(Node* node) override {
        EXPECT_EQ(node, this);
        ++loadedCalls;
    }

    // Filled by bind() with nodes of the right kind only. The pointers are borrowed from the tree,
    // so they are good for as long as the layer keeps its children.
    std::map<std::string, Node*> members;
    engine::Ref* okSender = nullptr;
    int okCalls = 0;
    int loadedCalls = 0;

private:
    // A node of another kind leaves the member unset and is reported through ENGINE_ASSERT, which
    // logs here and lets the test go on. The answer is true even then, because the name was known
    // and only the kind was wrong.
    template <class T>
    bool bind(const std::string& name, Node* node) {
        if (dynamic_cast<T*>(node))
            members[name] = node;
        else
            ENGINE_ASSERT(false, "layout member '" + name + "' is of the wrong kind");
        return true;
    }
};

const char* const kEveryKind = R"(
<layout class="BindingLayer" width="600" height="800">
  <sprite name="sp_bg" image="ui_cat/btn_blue.png" x="300" y="400" z="-1"/>
  <ninepatch name="frame" image="ui_cat/btn_blue.png" insets="20,20,20,20"
             x="300" y="600" width="400" height="150"/>
  <label name="ttf_id" font="Arial" size="24" text="ID 42" x="300" y="760" color="255,0,0"/>
  <bmlabel name="bmf_coin" font="fonts/tabbix_w.fnt" text="120" x="500" y="760" align="right"/>
  <button name="btn_ok" image="ui_cat/btn_blue.png" insets="20,20,20,20" width="200"
          height="80" title="OK" font="DPCarved" fontSize="30" selector="on_ok"
          x="300" y="200" tag="7"/>
  <button name="btn_other" image="ui_cat/btn_blue.png" selector="on_unknown" x="100" y="100"/>
  <node name="group" x="10" y="20">
    <sprite name="sp_star" image="ui_cat/btn_blue.png" x="5" y="5" scale="0.5" visible="false"/>
  </node>
  <sprite name="bmf_wrong" image="ui_cat/btn_blue.png"/>
  <sprite name="nobody_asks" image="ui_cat/btn_blue.png"/>
  <gizmo name="what"/>
</layout>)";

class LayoutReaderTest : public uitest::UiTest {
protected:
    // Class names in a layout are looked up here, so "BindingLayer" must be registered before a
    // document with that root is read.
    engine::NodeLoaderLibrary* library() {
        engine::NodeLoaderLibrary* lib = engine::NodeLoaderLibrary::newDefaultLibrary();
        lib->registerNodeLoader("BindingLayer", engine::NodeLoaderFor<BindingLayer>::loader());
        return lib;
    }
};

TEST_F(LayoutReaderTest, EveryKindBindsToTheRootAndSelectorsBecomeHandlers) {
    engine::LayoutReader reader(library());
    Node* root = reader.readNodeGraphFromString(kEveryKind, "every-kind");
    auto* layer = dynamic_cast<BindingLayer*>(root);
    ASSERT_NE(layer, nullptr);
    // Touches reach only layers of the running scene, so the taps further down depend on this.
    m_scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), engine::Size(600, 800));
    EXPECT_EQ(layer->loadedCalls, 1);

    for (const char* name : {"sp_bg", "frame", "ttf_id", "bmf_coin", "btn_ok", "group", "sp_star"})
        EXPECT_EQ(layer->members.count(name), 1u) << name;
    EXPECT_EQ(layer->members.count("bmf_wrong"), 0u);
    // One line, from "bmf_wrong". "nobody_asks" and "btn_other" are also left unbound, but an
    // unknown name is no fault and is not logged.
    EXPECT_EQ(logLinesWith("is of the wrong kind"), 1);
    EXPECT_EQ(logLinesWith("every-kind: line 17: <gizmo>: unknown element"), 1);

    // Attributes reached the nodes.
    auto* frame = static_cast<engine::Scale9Sprite*>(layer->members["frame"]);
    EXPECT_EQ(frame->getContentSize(), engine::Size(400, 150));
    auto* ttf = static_cast<engine::LabelTTF*>(layer->members["ttf_id"]);
    EXPECT_EQ(ttf->getString(), "ID 42");
    EXPECT_EQ(ttf->getColor(), engine::Color3B(255, 0, 0));
    // The layout gives the label no width, so a positive one comes from the text itself.
    EXPECT_GT(ttf->getContentSize().width, 0.f);
    auto* bmf = static_cast<engine::LabelBMFont*>(layer->members["bmf_coin"]);
    EXPECT_EQ(bmf->getString(), "120");
    Node* star = layer->members["sp_star"];
    EXPECT_EQ(star->getParent(), layer->members["group"]);
    EXPECT_FALSE(star->isVisible());
    EXPECT_FLOAT_EQ(star->getScale(), 0.5f);
    EXPECT_EQ(layer->members["sp_bg"]->getZOrder(), -1);

    auto* ok = static_cast<engine::ControlButton*>(layer->members["btn_ok"]);
    EXPECT_EQ(ok->getTag(), 7);
    EXPECT_EQ(ok->getContentSize(), engine::Size(200, 80));
    // Stops the test here, because the next line uses the label.
    ASSERT_NE(ok->getTitleLabel(), nullptr);
    EXPECT_EQ(ok->getTitleLabel()->getString(), "OK");
    // The position of "btn_ok" in the layout. The handler must run once and be given the button
    // itself as the sender.
    tap(Vec2(300, 200));
    EXPECT_EQ(layer->okCalls, 1);
    EXPECT_EQ(layer->okSender, ok);
    tap(Vec2(100, 100));  // a selector nobody resolves: no handler, nothing called
    EXPECT_EQ(layer->okCalls, 1);
}

// An unknown root class is no reason to refuse the file: its children are built under a plain
// layer and the missing loader is logged once. A plain layer binds no members, so the child is
// looked up by name.
TEST_F(LayoutReaderTest, AnUnknownRootClassGivesAPlainLayer) {
    engine::LayoutReader reader(library());
    Node* root = reader.readNodeGraphFromString(
        R"(<layout class="NoSuchLayer"><node name="n" x="3"/></layout>)", "unknown-root");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<engine::Layer*>(root), nullptr);
    EXPECT_EQ(dynamic_cast<BindingLayer*>(root), nullptr);
    EXPECT_NE(root->findByName("n"), nullptr);
    EXPECT_EQ(logLinesWith("unknown-root: no loader for class 'NoSuchLayer'"), 1);
}

/// The nested root of the file fixture.
class CellLayer : public BindingLayer {
public:
    // Hides the inherited create(), which would make a BindingLayer and not a CellLayer.
    static CellLayer* create() {
        auto* layer = new CellLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Takes any name with any kind of node, so `members` lists everything the reader offered to
    // this root.
    bool onAssignMember(engine::Ref* target, const std::string& name, Node* node) override {
        EXPECT_EQ(target, this);
        members[name] = node;
        return true;
    }
};

TEST_F(LayoutReaderTest, AFileWithANestedLayerBindsEachPartToItsOwnRoot) {
    // The fixture files with a picture made here.
    useScratchAssets();
    const char* source = std::getenv("TABBIX_SOURCE");
    // Must stop the test, since building a std::string from a null pointer is undefined.
    ASSERT_NE(source, nullptr);
    for (const char* name : {"Panel.xml", "Cell.xml"}) {
        std::ifstream in(std::string(source) + "/tests/engine/fixtures/layouts/" + name);
        ASSERT_TRUE(in.good()) << name;
        // Stream buffer iterators copy the file byte for byte, white space included. The extra
        // parentheses keep the line from being read as a function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        writeAsset(std::string("layouts/") + name, text);
    }
    // The picture's size is what the background sprite is expected to take over: 4 x 4.
    writePng("img/dot.png", 4, 4, [](int, int) { return SDL_Color{255, 255, 255, 255}; });

    engine::NodeLoaderLibrary* lib = library();
    lib->registerNodeLoader("Cell", engine::NodeLoaderFor<CellLayer>::loader());
    engine::LayoutReader reader(lib);
    // The scene is passed along as well, but the binding still has to go to the document root, as
    // onAssignMember checks.
    auto* panel = dynamic_cast<BindingLayer*>(reader.readNodeGraphFromFile("Panel", m_scene));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), engine::Size(300, 200));
    ASSERT_EQ(panel->members.count("sp_bg"), 1u);
    EXPECT_EQ(panel->members["sp_bg"]->getContentSize(), engine::Size(4, 4));

    Node* cellNode = panel->findByName("cell");
    auto* cell = dynamic_cast<CellLayer*>(cellNode);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(cell->getPosition(), Vec2(100, 50));
    // The nested layer is a root of its own: its child is offered to it and it gets its own loaded
    // report, separate from the panel's.
    EXPECT_EQ(cell->members.count("inner"), 1u);
    EXPECT_EQ(panel->members.count("inner"), 0u);
    EXPECT_EQ(cell->loadedCalls, 1);
    // front() is evaluated only if the expectation fails, so an empty log does no harm here.
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

// Four ways to fail, each with its own message: no file, broken XML, sound XML with another root,
// and bytes that are not UTF-8. No file is written for "Missing".
TEST_F(LayoutReaderTest, DamagedLayoutsGiveNullAndOneLogLine) {
    useScratchAssets();
    writeAsset("layouts/Broken.xml", "<layout class=\"Layer\"><sprite </layout>");
    writeAsset("layouts/NotALayout.xml", "<panel/>");
    // A stray UTF-8 lead byte at the very end once made the XML parser read past the text.
    writeAsset("layouts/NotUtf8.xml", "<layout class=\"Layer\"><label text=\"a\xc4\xa1\xc4");
    // `fault` is a part of the expected line, not the whole of it.
    struct Case {
        const char* name;
        const char* fault;
    } cases[] = {
        {"Missing", "layouts/Missing.xml: file not found"},
        {"Broken", "layouts/Broken.xml: not XML"},
        {"NotALayout", "layouts/NotALayout.xml: the root element is not <layout>"},
        {"NotUtf8", "layouts/NotUtf8.xml: not UTF-8 text (bad byte at offset 38)"},
    };
    // One reader serves all cases, so a failed read must not spoil the next one. The log is
    // emptied before each case to make the count of one line apply to that case alone.
    engine::LayoutReader reader(library());
    for (const Case& c : cases) {
        m_log.clear();
        EXPECT_EQ(reader.readNodeGraphFromFile(c.name), nullptr) << c.name;
        // Must stop the test on an empty log, because the next line reads the first entry.
        ASSERT_EQ(m_log.size(), 1u) << c.name;
        EXPECT_NE(m_log[0].find(c.fault), std::string::npos) << m_log[0];
    }
}

}  // namespace
