// The scene graph: drawing order, placement and conversions, and changes during traversals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ExpectAssertions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::JournalNode;

namespace {

// Builds small node trees, drives them by calling visit, onEnter or onExit on the root, and
// compares the result with expected lists or coordinates. Journal nodes write what happens to them
// into a vector owned by the test, which therefore has to outlive any use of the nodes. Nodes from
// create belong to the autorelease pool, so most tests retain the root at the start and release it
// at the end, which also lets go of the tree below it. Positions and conversions are checked
// separately, by a table of cases and by a nested pair of nodes.
class NodeTest : public enginetest::EngineFixture {};

// Empties the journal first, so the result holds the lines of this one visit. It returns a copy,
// which later visits cannot change. No renderer is needed, as the nodes drawn here only write to
// the journal.
std::vector<std::string> drawOrder(Node* root, std::vector<std::string>& journal) {
    journal.clear();
    root->visit(nullptr, engine::AffineTransform::IDENTITY);
    return journal;
}

TEST_F(NodeTest, DrawingOrderFollowsZThenArrival) {
    std::vector<std::string> journal;
    auto* root = JournalNode::create("root", &journal);
    root->retain();
    // z values in the order the children arrive; the parent draws between negative and the rest.
    struct { const char* name; int z; } children[] = {
        {"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", 1},
    };
    // Sorted by z with ties in order of arrival: b and e at -1, then the root itself, a and d at
    // 0, f at 1, c at 2.
    for (auto& c : children) root->addChild(JournalNode::create(c.name, &journal), c.z);
    EXPECT_EQ(drawOrder(root, journal),
              (std::vector<std::string>{"draw b", "draw e", "draw root", "draw a", "draw d", "draw f", "draw c"}));

    // A new z puts the node after the siblings that already had that z.
    root->getChildByName("a")->setLocalZOrder(1);
    root->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(drawOrder(root, journal),
              (std::vector<std::string>{"draw b", "draw e", "draw c", "draw root", "draw d", "draw f", "draw a"}));
    // getChildren gives the same order.
    std::string names;
    // The list holds only children, so the root's own place between c and d does not show in it.
    for (Node* n : root->getChildren()) names += n->getName();
    EXPECT_EQ(names, "becdfa");
    root->release();
}

// The inner node is itself visible; it goes undrawn because the visit stops at its hidden parent.
TEST_F(NodeTest, HiddenNodeDrawsNeitherItselfNorChildren) {
    std::vector<std::string> journal;
    auto* root = JournalNode::create("root", &journal);
    root->retain();
    auto* hidden = JournalNode::create("hidden", &journal);
    hidden->addChild(JournalNode::create("inner", &journal));
    root->addChild(hidden);
    root->addChild(JournalNode::create("shown", &journal));
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(root, journal), (std::vector<std::string>{"draw root", "draw shown"}));
    root->release();
}

TEST_F(NodeTest, FindAndRemoveByTag) {
    Node* root = Node::create();
    root->retain();
    Node* a = Node::create();
    Node* b = Node::create();
    EXPECT_EQ(a->getTag(), engine::NODE_NO_TAG);
    root->addChild(a, 0, 7);
    root->addChild(b, 0, 8);
    EXPECT_EQ(root->getChildByTag(8), b);
    EXPECT_EQ(root->getChildByTag(9), nullptr);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    // Removal must also clear the child's link to its parent, or the node would still count as
    // owned and could not be added elsewhere.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    std::string logged;
    engine::setLogObserver([&](const std::string& line) { logged += line; });
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* child = Node::create();
    p1->addChild(child);
    {
        // The block limits the expected assertion to this single addChild. The refusal must leave
        // both sides as they were: the child stays with p1 and p2 stays empty.
        ExpectAssertions expect("addChild: the child already has a parent");
        p2->addChild(child);
    }
    // The observer writes to a local string, so it is taken away before that string goes out of
    // scope.
    engine::setLogObserver({});
    EXPECT_EQ(child->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_NE(logged.find("already has a parent"), std::string::npos);
}

// One row of the table below. The rows fill the fields by position, so a change in the field order
// means a change in every row.
struct Placement {
    const char* what;
    Vec2 position, anchor;
    Size size;
    float sx, sy, rotation;
    bool ignoreAnchor;
    Rect box;          // expected bounding box in the parent
    Vec2 local, world; // a node-space point and where it lands in the parent
};

class PlacementTest : public NodeTest, public ::testing::WithParamInterface<Placement> {};

// The node has no parent, so its world space is the space its position is given in. Each row
// checks the bounding box, the way from node to world and the way back, which must undo each
// other.
TEST_P(PlacementTest, BoxAndConversions) {
    const Placement& p = GetParam();
    Node* n = Node::create();
    n->setContentSize(p.size);
    n->setAnchorPoint(p.anchor);
    n->setPosition(p.position);
    n->setScaleX(p.sx);
    n->setScaleY(p.sy);
    n->setRotation(p.rotation);
    n->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    // Compared with a tolerance because rotation and scaling in floating point need not give exact
    // values.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), p.box.getMinX(), 1e-3) << p.what;
    EXPECT_NEAR(box.getMinY(), p.box.getMinY(), 1e-3) << p.what;
    EXPECT_NEAR(box.size.width, p.box.size.width, 1e-3) << p.what;
    EXPECT_NEAR(box.size.height, p.box.size.height, 1e-3) << p.what;
    Vec2 w = n->convertToWorldSpace(p.local);
    EXPECT_NEAR(w.x, p.world.x, 1e-3) << p.what;
    EXPECT_NEAR(w.y, p.world.y, 1e-3) << p.what;
    Vec2 back = n->convertToNodeSpace(p.world);
    EXPECT_NEAR(back.x, p.local.x, 1e-3) << p.what;
    EXPECT_NEAR(back.y, p.local.y, 1e-3) << p.what;
}

// Scaling leaves the anchor in place. In the third row it sits at (100, 100), so the left edge is
// 100 - 50 × 2 = 0 and the bottom 100 - 25 × 0.5 = 87.5. When the anchor is ignored for the
// position, it still is the centre of scaling: in the fifth row it stays at (50, 25), and the left
// edge is 50 - 50 × 2 = -50. A positive rotation turns clockwise, which takes (100, 0) to (0,
// -100).
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        Placement{"anchor bottom-left", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {10, 20, 100, 50}, {5, 5}, {15, 25}},
        Placement{"anchor middle", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 75, 100, 50}, {0, 0}, {50, 75}},
        Placement{"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, false,
                  {0, 87.5f, 200, 25}, {100, 50}, {200, 112.5f}},
        Placement{"ignore anchor: lower-left at position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true,
                  {10, 20, 100, 50}, {0, 0}, {10, 20}},
        Placement{"ignore anchor, scaled about the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, true,
                  {-50, -25, 200, 100}, {50, 25}, {50, 25}},
        Placement{"rotated 90 clockwise about the anchor", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, false,
                  {0, -100, 50, 100}, {100, 0}, {0, -100}}));

TEST_F(NodeTest, WorldConversionGoesThroughEveryParent) {
    Node* root = Node::create();
    root->retain();
    root->setPosition(100, 0);
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    root->addChild(child);
    // The child's lower-left corner is at 10 - 5 = 5 in the root on both axes. The root doubles
    // that and adds its position, giving 5 × 2 + 100 = 110 and 5 × 2 = 10. The width of 10 becomes
    // 20, so the box ends at 130.
    Vec2 w = child->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(w.x, 110);
    EXPECT_FLOAT_EQ(w.y, 10);
    Rect wb = child->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(wb.getMinX(), 110);
    EXPECT_FLOAT_EQ(wb.getMaxX(), 130);
    // The anchor-relative forms measure from the anchor point.
    Vec2 ar = child->convertToNodeSpaceAR(Vec2(120, 20));
    EXPECT_FLOAT_EQ(ar.x, 0);
    EXPECT_FLOAT_EQ(ar.y, 0);
    root->release();
}

TEST_F(NodeTest, ChildListMayChangeWhileItIsDrawn) {
    // A node that, when drawn, removes a later sibling and adds a new child to the parent.
    std::vector<std::string> journal;
    // Changes its parent's child list from inside draw, while the parent is walking that list.
    // Each pointer is used once and then cleared, so a second visit only writes the journal line.
    struct Remover : public Node {
        Node* victim = nullptr;
        Node* parentToGrow = nullptr;
        std::vector<std::string>* journal = nullptr;
        void draw(engine::Renderer*, const engine::AffineTransform&) override {
            journal->push_back("draw remover");
            if (victim) victim->removeFromParent();
            // Removal may have freed the victim, so the pointer must not be used again.
            victim = nullptr;
            // At z 5 the new child sorts behind the node being drawn, yet it must wait for the
            // next visit.
            if (parentToGrow) parentToGrow->addChild(JournalNode::create("late", journal), 5);
            parentToGrow = nullptr;
        }
    };
    auto* root = JournalNode::create("root", &journal);
    root->retain();
    auto* remover = new Remover();
    remover->autorelease();
    remover->journal = &journal;
    root->addChild(remover, 1);
    auto* victim = JournalNode::create("victim", &journal);
    root->addChild(victim, 2);
    remover->victim = victim;
    remover->parentToGrow = root;
    engine::AutoreleasePool::current().clear();  // the victim's only owner is now its parent
    std::size_t live = engine::Ref::liveCount();
    EXPECT_EQ(drawOrder(root, journal), (std::vector<std::string>{"draw root", "draw remover"}));
    // One node fewer and one more leave the count as it was. A victim kept alive by mistake would
    // make it one higher.
    EXPECT_EQ(engine::Ref::liveCount(), live) << "victim freed, late child added";
    EXPECT_EQ(drawOrder(root, journal), (std::vector<std::string>{"draw root", "draw remover", "draw late"}));
    root->release();
}

TEST_F(NodeTest, EnterAndExitRunInATreeOrder) {
    std::vector<std::string> journal;
    auto* root = JournalNode::create("root", &journal);
    root->retain();
    auto* a = JournalNode::create("a", &journal);
    a->addChild(JournalNode::create("a1", &journal));
    root->addChild(a);
    root->addChild(JournalNode::create("b", &journal), -1);
    // Children enter in drawing order, so b at z -1 comes before a, and each node's line follows
    // those of its children.
    root->onEnter();
    // Overrides run their part after the base on enter (children first) and before it on exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter b", "enter a1", "enter a", "enter root"}));
    EXPECT_TRUE(a->isRunning());
    journal.clear();
    // A child joining a running node enters at once; leaving exits it.
    auto* late = JournalNode::create("late", &journal);
    root->addChild(late);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter late"}));
    journal.clear();
    root->onExit();
    // On exit each node writes its line before passing the call on, so parents precede their
    // children: a comes before a1. The late child shares z 0 with a and arrived after it, so it is
    // last.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit root", "exit b", "exit a", "exit a1", "exit late"}));
    EXPECT_FALSE(a->isRunning());
    root->release();
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleased) {
    int before = static_cast<int>(engine::Ref::liveCount());
    {
        Node* n = new Node();
        Node* object = new Node();
        // The object starts with one reference and the node adds a second. After the test drops
        // its own, the node is the sole owner, and freeing the node must free the object too.
        n->setUserObject(object);
        object->release();
        EXPECT_EQ(object->getReferenceCount(), 1u);
        n->release();
    }
    EXPECT_EQ(static_cast<int>(engine::Ref::liveCount()), before);
}

}  // namespace
