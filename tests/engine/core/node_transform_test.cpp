// Cached world transforms: whatever changes above a node, it reads exactly
// what a tree built afresh in the same place reads, and transform listeners
// deep below hear every move, cached or not, after a change of parent too.
#include <gtest/gtest.h>

#include "engine/app/engine.h"

namespace {

using namespace engine;

struct CountMoves : TransformListener {
    int moves = 0;
    void OnNodeMoved() override { ++moves; }
};

struct NodeTransform : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.log.echo = false;
        scene = &engine.NewScene();
    }
    // A chain of three nodes with the given local transforms.
    Node* Chain(const char* name, glm::vec3 rootPos, glm::vec3 rootEuler, glm::vec3 rootScale) {
        Node* a = scene->CreateNode(std::string(name) + "A");
        a->SetLocalPosition(rootPos);
        a->SetLocalEuler(rootEuler);
        a->SetLocalScale(rootScale);
        Node* b = scene->CreateNode("B", a);
        b->SetLocalPosition({1, 2, 3});
        b->SetLocalEuler({0, 30, 10});
        Node* c = scene->CreateNode("C", b);
        c->SetLocalPosition({-2, 0.5f, 4});
        c->SetLocalEuler({15, 0, 0});
        c->SetLocalScale({1, 2, 1});
        return c;
    }
    static void ExpectSame(const Node& x, const Node& y) {
        EXPECT_EQ(x.position(), y.position());
        EXPECT_EQ(x.rotation(), y.rotation());
        EXPECT_EQ(x.lossyScale(), y.lossyScale());
        EXPECT_EQ(x.localToWorld(), y.localToWorld());
        EXPECT_EQ(x.InverseTransformPoint({3, 1, 2}), y.InverseTransformPoint({3, 1, 2}));
    }
};

TEST_F(NodeTransform, CachedReadsEqualAFreshTreeAfterEveryChangeAbove) {
    Node* leaf = Chain("Cached", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Node* root = leaf->parent()->parent();
    ExpectSame(*leaf, *Chain("Fresh0", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}));  // reads fill the caches
    root->SetLocalPosition({5, -1, 2});
    ExpectSame(*leaf, *Chain("Fresh1", {5, -1, 2}, {0, 0, 0}, {1, 1, 1}));
    root->SetLocalEuler({0, 90, 0});
    ExpectSame(*leaf, *Chain("Fresh2", {5, -1, 2}, {0, 90, 0}, {1, 1, 1}));
    root->SetLocalScale({2, 2, 2});
    ExpectSame(*leaf, *Chain("Fresh3", {5, -1, 2}, {0, 90, 0}, {2, 2, 2}));
    // A move in the middle reaches the leaf too.
    Node* fresh = Chain("Fresh4", {5, -1, 2}, {0, 90, 0}, {2, 2, 2});
    leaf->parent()->SetLocalPosition({0, 0, 0});
    fresh->parent()->SetLocalPosition({0, 0, 0});
    ExpectSame(*leaf, *fresh);
    // Under another parent, with the world place kept.
    const glm::vec3 before = leaf->position();
    leaf->SetParent(nullptr);
    EXPECT_NEAR(glm::length(leaf->position() - before), 0, 1e-5f);
    root->SetLocalPosition({100, 0, 0});
    EXPECT_NEAR(glm::length(leaf->position() - before), 0, 1e-5f);
}

TEST_F(NodeTransform, ListenersDeepBelowHearEveryMove) {
    Node* leaf = Chain("Listened", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Node* middle = leaf->parent();
    Node* root = middle->parent();
    CountMoves listener;
    leaf->AddTransformListener(&listener);
    // Nothing below the root is cached: the moves must still get through.
    root->SetLocalPosition({1, 0, 0});
    root->Translate({0, 0, 1});
    EXPECT_EQ(listener.moves, 2);
    (void)leaf->position();  // cached now
    root->SetLocalEuler({0, 45, 0});
    EXPECT_EQ(listener.moves, 3);
    // A sibling subtree with nothing cached and nobody listening changes nothing.
    Node* other = scene->CreateNode("Other", root);
    scene->CreateNode("OtherChild", other);
    root->SetLocalScale({2, 2, 2});
    EXPECT_EQ(listener.moves, 4);
    // Moved under another root, it hears that root, and no longer the first.
    Node* second = scene->CreateNode("Second");
    middle->SetParent(second);
    int afterMove = listener.moves;
    EXPECT_GT(afterMove, 4);
    root->SetLocalPosition({9, 9, 9});
    EXPECT_EQ(listener.moves, afterMove);
    second->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(listener.moves, afterMove + 1);
    leaf->RemoveTransformListener(&listener);
    second->SetLocalPosition({0, 2, 0});
    EXPECT_EQ(listener.moves, afterMove + 1);
}

}  // namespace
