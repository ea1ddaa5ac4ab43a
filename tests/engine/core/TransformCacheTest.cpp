// The cached world pose: after any kind of change above it, an object's world pose equals the one
// computed afresh from the local poses of its chain.
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

// The world matrix from the local poses alone, as the engine defines it.
glm::mat4 WorldFromLocals(const Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? WorldFromLocals(*t.Parent()) * local : local;
}
glm::vec3 PositionFromLocals(const Transform& t) {
    return t.Parent() ? glm::vec3(WorldFromLocals(*t.Parent()) * glm::vec4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
}
glm::quat RotationFromLocals(const Transform& t) {
    return t.Parent() ? RotationFromLocals(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
glm::vec3 ScaleFromLocals(const Transform& t) {
    return t.Parent() ? ScaleFromLocals(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

struct Change {
    std::string name;
    // Changes the chain root > middle > leaf (other: a root elsewhere).
    std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> apply;
};

class TransformCache : public Testing::EngineFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(TransformCache, AChangeAboveReachesTheCachedWorldPoseBelow) {
    // Cached first either everything, or the rotations alone (a root then holds nothing but its
    // own rotation, and must still pass a change on).
    for (const bool everything : {true, false}) {
        SCOPED_TRACE(everything ? "everything cached" : "rotations cached");
        Transform& root = Make("Root").GetTransform();
        Transform& middle = Make("Middle", &root).GetTransform();
        Transform& leaf = Make("Leaf", &middle).GetTransform();
        Transform& other = Make("Other").GetTransform();
        root.SetLocalPosition({1, 2, 3});
        middle.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
        middle.SetLocalScale({2, 2, 2});
        leaf.SetLocalPosition({4, 0, 0});
        other.SetLocalPosition({-5, 0, 1});
        other.SetLocalRotation(glm::angleAxis(-1.0f, glm::vec3(0, 1, 0)));
        (void)leaf.Rotation();
        if (everything) {
            (void)leaf.LossyScale();
            (void)leaf.Position();
            (void)leaf.WorldToLocalMatrix();
            (void)other.LocalToWorldMatrix();
        }

        GetParam().apply(root, middle, leaf, other);

        for (const Transform* t : {&root, &middle, &leaf, &other}) {
            SCOPED_TRACE(t->GetGameObject().Name());
            EXPECT_EQ(t->Rotation(), RotationFromLocals(*t));
            EXPECT_EQ(t->LossyScale(), ScaleFromLocals(*t));
            EXPECT_EQ(t->LocalToWorldMatrix(), WorldFromLocals(*t));
            EXPECT_EQ(t->WorldToLocalMatrix(), glm::inverse(WorldFromLocals(*t)));
            EXPECT_EQ(t->Position(), PositionFromLocals(*t));
        }
        // Other first: a change may have put it under the root, or the middle under it.
        DestroyImmediate(other.GetGameObject());
        DestroyImmediate(root.GetGameObject());
    }
}

const glm::quat kTurn = glm::angleAxis(0.3f, glm::vec3(1, 0, 0));

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCache,
    ::testing::Values(
        Change{"root_position", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({0, 9, 0}); }},
        Change{"root_rotation", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalRotation(kTurn); }},
        Change{"root_scale", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale({1, 3, 1}); }},
        Change{"middle_world_position",
               [](Transform&, Transform& m, Transform&, Transform&) { m.SetPosition({7, 7, 7}); }},
        Change{"middle_world_rotation", [](Transform&, Transform& m, Transform&, Transform&) { m.SetRotation(kTurn); }},
        Change{"reparent_keeping_world",
               [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
        Change{"reparent_keeping_local",
               [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        Change{"to_the_scene_root", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr); }},
        Change{"new_parent_then_moved",
               [](Transform& r, Transform& m, Transform&, Transform& o) {
                   o.SetParent(&r, false);
                   m.SetParent(&o, false);
                   r.SetLocalRotation(kTurn);
               }},
        Change{"same_value_again",
               [](Transform& r, Transform& m, Transform&, Transform&) {
                   r.SetLocalPosition(r.LocalPosition());
                   m.SetLocalScale(m.LocalScale());
               }}),
    [](const ::testing::TestParamInfo<Change>& p) { return p.param.name; });

}  // namespace
}  // namespace Rv
