/*
 * Checks how a pool fills itself, hands out idle instances, builds new ones and takes them back. A
 * spawn first looks among the idle instances of the exact type asked for, and then, if building is
 * allowed, turns to a template. An instance comes back through its own Cache, which hides it and
 * adds it to the pool again. The tests follow this cycle by the idle count and by the line logged
 * for a build on demand.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/pools/GameplayPool.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::PoolSystem {
namespace {

class Thumbnail : public Rv::Component, public IRenewableObject {
public:
    int kind = 0;
    int renewed = 0;
    // Called by the pool while it fills itself as well as by the tests to return an instance, so
    // it must work on an object that was never handed out.
    void Cache() override {
        ++renewed;
        GetGameObject().SetActive(false);
        UIPool::Instance()->Add(*this);
    }
};

// Adds nothing but a distinct type, to tell grouping by exact type from grouping by base class.
class WideThumbnail final : public Thumbnail {};

class Pools : public Rv::Testing::EngineFixture {
protected:
    std::shared_ptr<const PoolTemplate> thumbnail = PoolTemplate::Of<Thumbnail>(
        {"Thumbnail", [](Rv::GameObject& root) { root.AddComponent<Thumbnail>(); }});
    std::shared_ptr<const PoolTemplate> wide = PoolTemplate::Of<WideThumbnail>(
        {"WideThumbnail", [](Rv::GameObject& root) { root.AddComponent<WideThumbnail>(); }});

    // The counts say how many instances are built ahead. The list is given in the initializer
    // because the pool is already filled when AddComponent returns.
    UIPool& MakePool(int thumbnails, int wides = 0) {
        auto list = std::make_shared<PoolTemplates>();
        list->references = {{thumbnail, thumbnails}, {wide, wides}};
        return *Make("Pool").AddComponent<UIPool>([&](UIPool& p) { p.templates = list; });
    }
};

TEST_F(Pools, ReusesIdleInstancesAndBuildsWhenNoneIsLeft) {
    UIPool& pool = MakePool(1);
    EXPECT_EQ(pool.IdleCount(typeid(Thumbnail)), 1u);
    // Building ahead is not logged; the line marks a spawn that found no idle instance.
    EXPECT_FALSE(log.Contains("Pool Instantiate!!! "));

    Thumbnail* first = pool.Spawn<Thumbnail>();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());  // handed out as cached; the caller shows it
    // The one call came from filling the pool; spawning does not renew an instance.
    EXPECT_EQ(first->renewed, 1);
    Thumbnail* second = pool.Spawn<Thumbnail>();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(log.Count("Pool Instantiate!!! Thumbnail"), 1);

    second->Cache();
    EXPECT_EQ(pool.Spawn<Thumbnail>(), second);  // the returned one is the next candidate
    first->Cache();
    first->Cache();  // twice: still kept once
    EXPECT_EQ(pool.IdleCount(typeid(Thumbnail)), 1u);
}

// The first spawn takes the idle instance and the second has to build one, so both paths are
// checked for parent and position.
TEST_F(Pools, PlacesTakenAndNewInstancesAsAsked) {
    UIPool& pool = MakePool(1);
    Rv::GameObject& list = Make("List");
    list.GetTransform().SetPosition({10, 0, 0});
    const Rv::Vector3 where{1, 2, 3};
    Thumbnail* idle = pool.Spawn<Thumbnail>(where, {}, &list.GetTransform());
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->GetTransform().Parent(), &list.GetTransform());
    // The position is in world space: the parent at x = 10 does not shift it.
    EXPECT_EQ(idle->GetTransform().Position(), where);
    Thumbnail* built = pool.Spawn<Thumbnail>({}, {}, &list.GetTransform());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetTransform().Parent(), &list.GetTransform());
    EXPECT_EQ(built->GetTransform().Position(), Rv::Vector3(0.0f));
}

TEST_F(Pools, StatementsChooseAndNeverForceABuild) {
    UIPool& pool = MakePool(2);
    Thumbnail* a = pool.Spawn<Thumbnail>();
    a->kind = 7;
    a->Cache();
    // Spawning from a given template, the statement only chooses among the idle instances.
    EXPECT_EQ(pool.Spawn<Thumbnail>(*thumbnail, {}, {}, nullptr, [](const Thumbnail& t) { return t.kind == 7; }), a);
    a->Cache();
    // Taken before a search that finds nothing, to show that the instances it looked at stay in
    // the pool.
    const size_t idle = pool.IdleCount(typeid(Thumbnail));
    EXPECT_EQ(pool.Spawn<Thumbnail>(
                  *thumbnail, {}, {}, nullptr, [](const Thumbnail& t) { return t.kind == 9; }, false),
              nullptr);
    EXPECT_EQ(pool.IdleCount(typeid(Thumbnail)), idle);
    EXPECT_EQ(
        pool.Templates()->GetTemplate<Thumbnail>([](const PoolTemplate& t) { return t.Name() == "Other"; }),
        nullptr);
    EXPECT_TRUE(
        log.Contains("No pool template found for Tenvar::PoolSystem::(anonymous namespace)::Thumbnail"));
}

TEST_F(Pools, SpawningByTypeBuildsTheFirstTemplateTheStatementHoldsFor) {
    // Makes a template whose setup acts on the component itself, so a statement can test the kind
    // before anything is built.
    auto withKind = [](const char* name, int kind) {
        return PoolTemplate::Of<Thumbnail>(name, [kind](Thumbnail& t) { t.kind = kind; });
    };
    auto list = std::make_shared<PoolTemplates>();
    // A bare prefab cannot be read without building it, so a statement never picks it.
    list->references = {{thumbnail, 0}, {withKind("Small", 1), 0}, {withKind("Large", 2), 0}};
    UIPool& pool = *Make("Pool").AddComponent<UIPool>([&](UIPool& p) { p.templates = list; });
    auto kind = [](int k) { return Statement<Thumbnail>([k](const Thumbnail& t) { return t.kind == k; }); };

    // All counts are 0, so no idle instance can answer and the choice falls to the templates: the
    // bare one is passed over, Small has kind 1, and Large fits.
    Thumbnail* large = pool.Spawn<Thumbnail>({}, {}, nullptr, kind(2));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->kind, 2);
    EXPECT_EQ(large->GetGameObject().Name(), "Large");
    EXPECT_EQ(log.Count("Pool Instantiate!!! Large"), 1);
    EXPECT_EQ(pool.Spawn<Thumbnail>({}, {}, nullptr, kind(0)), nullptr);  // only the bare one has kind 0
    EXPECT_EQ(pool.Spawn<Thumbnail>()->GetGameObject().Name(), "Thumbnail");  // without one: the first

    large->Cache();  // an idle instance the statement takes comes before any template
    EXPECT_EQ(pool.Spawn<Thumbnail>({}, {}, nullptr, kind(2)), large);
}

TEST_F(Pools, IdleInstancesAreGroupedByExactType) {
    UIPool& pool = MakePool(0, 1);
    EXPECT_EQ(pool.IdleCount(typeid(WideThumbnail)), 1u);
    // Building is switched off by the last argument, so a result could come only from the idle
    // wide instance.
    Thumbnail* plain = pool.Spawn<Thumbnail>({}, {}, nullptr, {}, false);
    EXPECT_EQ(plain, nullptr);  // the idle wide one is not handed out as a plain one
    EXPECT_TRUE(pool.Spawn<WideThumbnail>());
}

TEST_F(Pools, InstancesLostWithTheirObjectsAreSkipped) {
    UIPool& pool = MakePool(1);
    Thumbnail* t = pool.Spawn<Thumbnail>();
    Rv::GameObject& elsewhere = Make("Elsewhere");
    // Moved under another object, so that destroying that object takes the cached instance along
    // without the pool being told.
    t->GetTransform().SetParent(&elsewhere.GetTransform());
    t->Cache();
    Rv::DestroyImmediate(elsewhere);
    // The lost instance must not be counted, and the spawn below must not return it.
    EXPECT_EQ(pool.IdleCount(typeid(Thumbnail)), 0u);
    EXPECT_EQ(pool.Spawn<Thumbnail>({}, {}, nullptr, {}, false), nullptr);
}

TEST_F(Pools, WithoutTemplatesOnlyGivenTemplatesSpawn) {
    UIPool& pool = *Make("Bare").AddComponent<UIPool>();
    EXPECT_TRUE(log.Contains("Pool templates not found on Bare"));
    EXPECT_EQ(pool.Spawn<Thumbnail>(), nullptr);
    // A template passed in carries its own way to build, so it needs no list; spawning by type
    // alone does.
    Thumbnail* built = pool.Spawn<Thumbnail>(*thumbnail);
    ASSERT_TRUE(built);
    built->Cache();
    EXPECT_EQ(pool.Spawn<Thumbnail>(*thumbnail), built);
    // Logged once when the pool was added, and not again by the spawns.
    EXPECT_EQ(log.Count("Pool templates not found on Bare"), 1);
}

TEST_F(Pools, ASecondPoolOfATypeRemovesItself) {
    UIPool& first = MakePool(0);
    Rv::GameObject& other = Make("Other");
    other.AddComponent<UIPool>();
    // Gives the removal a frame to take effect before the component is looked up.
    Frame();
    EXPECT_EQ(UIPool::Instance(), &first);
    EXPECT_EQ(other.GetComponent<UIPool>(), nullptr);
    EXPECT_EQ(GameplayPool::Instance(), nullptr);  // each pool type has its own slot
}

TEST_F(Pools, ValidationNamesEmptyReferences) {
    PoolTemplates list;
    list.references = {{thumbnail, 1}, {nullptr, 2}};
    list.Validate("MainMenuTemplates");
    EXPECT_TRUE(log.Contains("MainMenuTemplates: empty template reference at index 1"));
    // The filled entry at index 0 adds no error of its own.
    EXPECT_EQ(log.Texts(Rv::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace Tenvar::PoolSystem
