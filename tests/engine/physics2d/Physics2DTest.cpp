#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/physics2d/Physics2DSystem.h"

using namespace Engine;

// Counts heap allocations while `g_counting` is set, to hold the physics step to no allocation.
namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Out of line, so the compiler never pairs an inlined malloc or free with a new-expression.
__attribute__((noinline)) void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Writes "<id><<other's tag>" for every trigger-enter it hears.
class Listener : public Component {
public:
    Listener(std::vector<std::string>& log, std::string id) : _log(log), _id(std::move(id)) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        _log.push_back(_id + "<" + other.Tag());
        if (onTouch) onTouch(other);
    }
    std::function<void(Collider2D&)> onTouch;

private:
    std::vector<std::string>& _log;
    std::string _id;
};

struct Physics2DTest : ::testing::Test {
    std::vector<std::string> log;
    World world;
    Physics2DSystem physics{world};

    Physics2DTest() { world.AddSystem(&physics); }

    // An object tagged `name` at `pos` with a circle collider and a listener named `name`.
    CircleCollider2D* Circle(const std::string& name, Vector3 pos, float radius = 0.5f, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject(name, parent);
        o->SetTag(name);
        o->GetTransform().SetPosition(pos);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        o->AddComponent<Listener>(log, name);
        return c;
    }
    std::string Joined() const {
        std::string s;
        for (auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

}  // namespace

TEST_F(Physics2DTest, EntersOncePerOverlapStart) {
    Circle("A", {0, 0});
    CircleCollider2D* b = Circle("B", {3, 0});
    struct Row {
        float x;
        size_t enters;  // lines so far (each start writes one per side)
    };
    // Out, in, staying, through the middle, out, in again, exactly touching while in.
    const Row rows[] = {{3.0f, 0}, {1.5f, 0}, {0.9f, 2}, {0.5f, 2}, {0.0f, 2}, {-0.8f, 2},
                        {-2.0f, 2}, {0.99f, 4}, {1.0f, 4}, {1.01f, 4}, {0.2f, 6}};
    for (const Row& r : rows) {
        b->GetTransform().SetPosition({r.x, 0});
        world.Step();
        EXPECT_EQ(log.size(), r.enters) << "x " << r.x;
    }
    EXPECT_EQ(Joined(), "A<B B<A A<B B<A A<B B<A");
}

TEST_F(Physics2DTest, EveryComponentOnBothObjectsHearsTheOtherCollider) {
    CircleCollider2D* a = Circle("Needle", {0, 0});
    auto* second = a->GetGameObject().AddComponent<Listener>(log, "Needle2");
    second->SetEnabled(false);  // disabled components hear it too
    CircleCollider2D* b = Circle("Spot", {0.5f, 0});
    Collider2D* seenByA = nullptr;
    Collider2D* seenByB = nullptr;
    a->GetGameObject().GetComponent<Listener>()->onTouch = [&](Collider2D& o) { seenByA = &o; };
    b->GetGameObject().GetComponent<Listener>()->onTouch = [&](Collider2D& o) { seenByB = &o; };
    world.Step();
    EXPECT_EQ(Joined(), "Needle<Spot Needle2<Spot Spot<Needle");
    EXPECT_EQ(seenByA, b);
    EXPECT_EQ(seenByB, a);
    EXPECT_TRUE(physics.AreOverlapping(*b, *a));
    EXPECT_TRUE(seenByA->CompareTag("Spot"));
}

TEST_F(Physics2DTest, EnablingActivatingOrTeleportingIntoAnOverlapCountsAsAStart) {
    struct Case {
        const char* name;
        std::function<void(CircleCollider2D& b)> stopOverlap;
        std::function<void(CircleCollider2D& b)> startOverlap;
    };
    const Case cases[] = {
        {"enable collider", [](CircleCollider2D& b) { b.SetEnabled(false); },
         [](CircleCollider2D& b) { b.SetEnabled(true); }},
        {"activate object", [](CircleCollider2D& b) { b.GetGameObject().SetActive(false); },
         [](CircleCollider2D& b) { b.GetGameObject().SetActive(true); }},
        {"activate parent", [](CircleCollider2D& b) { b.GetTransform().Parent()->Owner().SetActive(false); },
         [](CircleCollider2D& b) { b.GetTransform().Parent()->Owner().SetActive(true); }},
        {"teleport", [](CircleCollider2D& b) { b.GetTransform().SetPosition({50, 50}); },
         [](CircleCollider2D& b) { b.GetTransform().SetPosition({0.2f, 0}); }},
        {"grow", [](CircleCollider2D& b) { b.radius = 0.01f; }, [](CircleCollider2D& b) { b.radius = 2.0f; }},
        {"re-enable between two steps", [](CircleCollider2D&) {},
         [](CircleCollider2D& b) { b.SetEnabled(false); b.SetEnabled(true); }},
        {"re-activate between two steps", [](CircleCollider2D&) {},
         [](CircleCollider2D& b) { b.GetGameObject().SetActive(false); b.GetGameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = world.CreateObject("Holder");
        CircleCollider2D* a = Circle("A", {-0.5f, 0});
        CircleCollider2D* b = Circle("B", {0.2f, 0}, 0.5f, holder);
        world.Step();
        log.clear();
        c.stopOverlap(*b);
        world.StepFrames(3);
        c.startOverlap(*b);
        world.Step();
        EXPECT_EQ(Joined(), "A<B B<A");
        world.StepFrames(3);
        EXPECT_EQ(log.size(), 2u);  // staying in is no new start
        world.DestroyImmediate(&a->GetGameObject());
        world.DestroyImmediate(holder);
        log.clear();
    }
}

TEST_F(Physics2DTest, DestroyedColliderEndsItsPairsSafely) {
    CircleCollider2D* a = Circle("A", {0, 0});
    CircleCollider2D* b = Circle("B", {0.5f, 0});
    world.Step();
    ASSERT_EQ(log.size(), 2u);
    world.Destroy(&b->GetGameObject());
    world.StepFrames(2);
    EXPECT_EQ(physics.OverlapCount(), 0u);

    // A new collider in the same place (perhaps at the same address) is a new start.
    Circle("C", {0.5f, 0});
    world.Step();
    EXPECT_EQ(Joined(), "A<B B<A A<C C<A");

    // Removing only the collider component ends the pair; a new collider starts one.
    GameObject& c = world.FindByName("C")->GetTransform().Owner();
    world.Destroy(c.GetComponent<CircleCollider2D>());
    world.StepFrames(2);
    EXPECT_EQ(physics.OverlapCount(), 0u);
    c.AddComponent<BoxCollider2D>();
    world.Step();
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(&a->GetGameObject(), world.FindByName("A"));
}

TEST_F(Physics2DTest, HandlerThatDestroysAnObjectAtOnceStopsItsPendingNotices) {
    CircleCollider2D* a = Circle("A", {0, 0});
    CircleCollider2D* b = Circle("B", {0.5f, 0});
    Circle("C", {0.6f, 0});  // touches B too; that start is found in the same step
    a->GetGameObject().GetComponent<Listener>()->onTouch = [&](Collider2D& other) {
        if (other.CompareTag("B")) world.DestroyImmediate(&b->GetGameObject());
    };
    a->GetGameObject().AddComponent<Listener>(log, "A2");
    world.Step();
    // A's first listener hears B and destroys it: A's second listener and B never hear of that
    // start, and the B-C start is dropped.
    EXPECT_EQ(Joined(), "A<B A<C A2<C C<A");
    world.Step();
    EXPECT_EQ(physics.OverlapCount(), 1u);
}

TEST_F(Physics2DTest, PairsThatNeverReport) {
    // Two non-triggers, two colliders of one object, and a collider of another world.
    CircleCollider2D* a = Circle("A", {0, 0});
    CircleCollider2D* b = Circle("B", {10, 0});
    a->isTrigger = false;
    b->isTrigger = false;
    b->GetTransform().SetPosition({0.3f, 0});
    a->GetGameObject().AddComponent<BoxCollider2D>()->isTrigger = true;  // same object as a
    world.Step();
    // Only the box of A with the circle of B; B's collider is the older, so B hears first.
    EXPECT_EQ(Joined(), "B<A A<B");
    log.clear();
    {
        World other;
        GameObject* o = other.CreateObject("Other");
        o->AddComponent<CircleCollider2D>();
        o->AddComponent<Listener>(log, "Other");
        world.Step();
        other.Step();
    }
    EXPECT_TRUE(log.empty());
}

TEST(Overlap, ShapesTable) {
    using K = WorldShape2D::Kind;
    auto circle = [](float x, float y, float r) { return WorldShape2D{.kind = K::Circle, .center = {x, y}, .radius = r}; };
    auto box = [](float x, float y, float hw, float hh) { return WorldShape2D{.kind = K::Box, .center = {x, y}, .halfSize = {hw, hh}}; };
    struct Case {
        WorldShape2D a, b;
        bool overlap;
    };
    const Case cases[] = {
        {circle(0, 0, 1), circle(1.5f, 0, 0.5f), true},   // touching
        {circle(0, 0, 1), circle(1.5f, 0, 0.49f), false},
        {circle(0, 0, 1), circle(1, 1, 0.4f), false},     // diagonal: 1.414 > 1.4
        {box(0, 0, 1, 1), box(1.9f, 1.9f, 1, 1), true},
        {box(0, 0, 1, 1), box(2.1f, 0, 1, 1), false},
        {box(0, 0, 1, 0.1f), box(0, 0.5f, 1, 0.3f), false},
        {circle(1.5f, 0, 0.6f), box(0, 0, 1, 1), true},   // side
        {circle(1.5f, 1.5f, 0.6f), box(0, 0, 1, 1), false},  // near the corner, out
        {circle(1.3f, 1.3f, 0.5f), box(0, 0, 1, 1), true},   // near the corner, in
        {circle(0, 0, 0.1f), box(0, 0, 5, 5), true},        // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.a.center.x << "," << c.a.center.y;
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << "swapped";
    }
}

TEST(Collider2DShape, FollowsWorldPositionAndScaleButBoxesStayAxisAligned) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0});
    parent->GetTransform().SetLocalScale({2, 3, 1});
    GameObject* child = world.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({1, 1});
    child->GetTransform().SetLocalScale({-1, 1, 1});  // mirrored: sizes stay positive

    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    circle->offset = {1, 0};
    WorldShape2D s = circle->WorldShape();
    EXPECT_FLOAT_EQ(s.center.x, 10.0f);  // 10 + 2 * (1 + -1 * 1)
    EXPECT_FLOAT_EQ(s.center.y, 3.0f);
    EXPECT_FLOAT_EQ(s.radius, 1.5f);  // the larger scale

    auto* box = child->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    child->GetTransform().SetLocalRotation(90.0f);  // turns the offset, not the box
    box->offset = {1, 0};
    s = box->WorldShape();
    // Offset mirrored to (-1, 0), turned to (0, -1), plus (1, 1): (1, 0) in the parent -> (12, 0).
    EXPECT_NEAR(s.center.x, 12.0f, 1e-5);
    EXPECT_NEAR(s.center.y, 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(s.halfSize.x, 1.0f);
    EXPECT_FLOAT_EQ(s.halfSize.y, 3.0f);
    Rect bounds = box->WorldBounds();
    EXPECT_NEAR(bounds.x, 11.0f, 1e-5);
    EXPECT_NEAR(bounds.y, -3.0f, 1e-5);
    EXPECT_FLOAT_EQ(bounds.width, 2.0f);
    EXPECT_FLOAT_EQ(bounds.height, 6.0f);
}

TEST_F(Physics2DTest, SteadyStepsDoNotAllocate) {
    std::vector<CircleCollider2D*> colliders;
    for (int i = 0; i < 25; ++i) colliders.push_back(Circle("C" + std::to_string(i), {static_cast<float>(i) * 0.6f, 0}));
    world.StepFrames(2);
    ASSERT_GT(physics.OverlapCount(), 0u);
    // Jiggle in place so pairs are re-tested but no new pair starts.
    g_allocations = 0;
    g_counting = true;
    for (int f = 0; f < 100; ++f) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            colliders[i]->GetTransform().SetPosition({static_cast<float>(i) * 0.6f + static_cast<float>(f % 2) * 0.01f, 0});
        }
        physics.Physics();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}
