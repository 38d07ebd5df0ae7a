#include "host/object/PoseChanges.h"
#include "support/HostTest.h"

#include <random>

using namespace Host;
using namespace Testing;

namespace {

struct TransformTest : HostTest {
    /// The world matrix as the locals make it, from the root down.
    static Matrix4x4 WorldFromLocals(const Transform& transform) {
        const Matrix4x4 local =
            Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
        const Transform* parent = transform.ParentPointer();
        return parent ? WorldFromLocals(*parent) * local : local;
    }

    static bool Near(const Matrix4x4& a, const Matrix4x4& b) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                if (std::abs(a(row, column) - b(row, column)) > 1e-3f)
                    return false;
            }
        }
        return true;
    }

    /// What a reader saw of one transform when it last asked.
    struct Seen {
        Matrix4x4 world;
        uint32_t version = 0;
        uint64_t changes = 0;
        bool ever = false;
    };
};

// Sets, moves and reads in a random order over a small forest, and checks every reading against the locals: the world
// pose is current, its version moves whenever it changed, and while the count of changes stands still nothing moves.
TEST_F(TransformTest, WorldPosesFollowEveryChangeAboveThemWhateverTheOrder) {
    constexpr int kCount = 24;
    constexpr int kSteps = 4000;
    std::vector<Handle<Transform>> transforms;
    for (int index = 0; index < kCount; ++index) {
        const Handle<Transform> parent = index < 3 ? nullptr : transforms[index / 2 - 1];
        transforms.push_back(SceneObject::Create(fmt::format("t{}", index), parent)->GetTransform());
    }
    std::vector<Seen> seen(kCount);
    std::mt19937 random(36);
    const auto pick = [&] { return static_cast<int>(random() % kCount); };
    const auto number = [&] { return static_cast<float>(random() % 200) / 20.0f - 5; };

    for (int step = 0; step < kSteps; ++step) {
        const int index = pick();
        Transform& transform = *transforms[index];
        switch (random() % 8) {
        case 0: transform.LocalPosition({number(), number(), number()}); break;
        case 1: transform.LocalEulerAngles({number() * 30, number() * 30, number() * 30}); break;
        case 2: transform.LocalScale({1 + number() / 10, 1, 1 - number() / 20}); break;
        case 3: transform.Position({number(), number(), number()}); break;
        case 4: {
            const Handle<Transform> parent = random() % 4 == 0 ? nullptr : transforms[pick()];
            if (!parent || !parent->IsChildOf(transforms[index]))
                transform.SetParent(parent, random() % 2 == 0);
            break;
        }
        default: {
            // The reading may come from below: a child's pose reads its parents'.
            const Matrix4x4 world = transform.LocalToWorldMatrix();
            const uint32_t version = transform.PoseVersion();
            ASSERT_TRUE(Near(world, WorldFromLocals(transform))) << "step " << step << ", " << transform.Path();
            Seen& last = seen[index];
            if (last.ever && !Near(last.world, world))
                ASSERT_NE(version, last.version) << "step " << step << ", " << transform.Path();
            if (last.ever && last.changes == PoseChanges::Count())
                ASSERT_EQ(version, last.version) << "step " << step << ", " << transform.Path();
            last = {world, version, PoseChanges::Count(), true};
        }
        }
    }
    EXPECT_FALSE(log.Contains("cannot"));
}

// Moving a root after its whole tree was read leaves the tree's poses to be worked out when they are read next; the
// readers see the same as if every one had been marked.
TEST_F(TransformTest, AMovedRootCarriesItsTreeAndLeavesOtherTreesAlone) {
    const auto root = SceneObject::Create("root")->GetTransform();
    Handle<Transform> tip = root;
    for (int depth = 0; depth < 40; ++depth) {
        tip = SceneObject::Create("bone", tip)->GetTransform();
        tip->LocalPosition({0, 1, 0});
        tip->LocalEulerAngles({0, 0, depth % 2 == 0 ? 90.0f : -90.0f});
    }
    const auto other = SceneObject::Create("other")->GetTransform();
    const auto otherChild = SceneObject::Create("child", other)->GetTransform();
    otherChild->LocalPosition({1, 0, 0});
    const Vector3 tipBefore = tip->Position();
    const uint32_t tipVersion = tip->PoseVersion();
    const uint32_t otherVersion = otherChild->PoseVersion();
    const uint64_t changes = PoseChanges::Count();

    root->Position({5, 0, 0});
    EXPECT_GT(PoseChanges::Count(), changes);
    EXPECT_THAT(tip->Position(), IsNear(tipBefore + Vector3(5, 0, 0), 1e-3f));
    EXPECT_NE(tip->PoseVersion(), tipVersion);
    EXPECT_EQ(otherChild->PoseVersion(), otherVersion);
    EXPECT_THAT(otherChild->Position(), IsAt(1, 0, 0));

    // Setting what it already has changes nothing.
    const uint64_t still = PoseChanges::Count();
    root->Position({5, 0, 0});
    EXPECT_EQ(PoseChanges::Count(), still);
    EXPECT_EQ(tip->PoseVersion(), tip->PoseVersion());
}

// A script that moves a character towards a place from a server each frame would repeat a value that is not finite.
TEST_F(TransformTest, AValueThatIsNotFiniteIsRefusedWithOneLineUntilOneOfItsKindIsTaken) {
    const auto hero = SceneObject::Create("hero")->GetTransform();
    hero->Position({1, 2, 3});
    const auto lines = [&](const char* kind) {
        return log.Count(fmt::format("The {} given to 'hero' is not finite", kind));
    };
    for (int frame = 0; frame < 100; ++frame) {
        hero->Position({NAN, 0, 0});
        hero->LocalScale({1, INFINITY, 1});
        hero->Rotation({0, 0, 0, NAN});
    }
    EXPECT_THAT(hero->Position(), IsAt(1, 2, 3));
    EXPECT_THAT(hero->LocalScale(), IsAt(1, 1, 1));
    EXPECT_EQ(lines("position"), 1);
    EXPECT_EQ(lines("scale"), 1);
    EXPECT_EQ(lines("rotation"), 1);
    // Once one of its kind is taken, the next refusal is told again; the other kinds are not.
    hero->Position({4, 5, 6});
    hero->Position({0, -INFINITY, 0});
    hero->LocalEulerAngles({0, 90, 0});
    hero->Rotation({0, 0, 0, NAN});
    EXPECT_EQ(lines("position"), 2);
    EXPECT_EQ(lines("rotation"), 2);
    EXPECT_EQ(lines("scale"), 1);
}

} // namespace
