// Cost of one physics step of a busy scene: 200 bodies falling onto and resting on a ground, with
// 50 triggers they pass through. Reports the time per step and the heap allocations per step.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Counts trigger hooks, so the dispatch of their callbacks is part of the cost.
struct TriggerCounter : Rv::Component {
    long* count = nullptr;
    void OnTriggerEnter(Rv::Collider&) override { ++*count; }
    void OnTriggerStay(Rv::Collider&) override { ++*count; }
};

void BM_PhysicsStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const int triggers = static_cast<int>(state.range(1));
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    long hooks = 0;
    Rv::GameObject& ground = Rv::GameObject::Create("Ground");
    ground.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {60.0f, 1.0f, 60.0f}; });
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    for (int i = 0; i < bodies; ++i) {
        Rv::GameObject& body = Rv::GameObject::Create("Body");
        body.GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 1.5f - 15.0f, 1.0f + static_cast<float>(i / 20) * 0.4f, 0.0f});
        body.AddComponent<Rv::Rigidbody>();
        body.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = 0.3f; });
    }
    for (int i = 0; i < triggers; ++i) {
        Rv::GameObject& zone = Rv::GameObject::Create("Zone");
        zone.GetTransform().SetPosition({static_cast<float>(i % 10) * 3.0f - 15.0f, 1.0f, 0.0f});
        zone.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) {
            b.isTrigger = true;
            b.size = {1.0f, 2.0f, 1.0f};
        });
        zone.AddComponent<TriggerCounter>([&](TriggerCounter& t) { t.count = &hooks; });
    }
    Rv::PhysicsWorld& world = Rv::PhysicsWorld::Get();
    for (int i = 0; i < 3; ++i) world.OnPhysicsStep(0.02f);  // bodies enter the world, buffers grow

    const long before = RedvaleBench::AllocationCount();
    long steps = 0;
    for (auto _ : state) {
        world.OnPhysicsStep(0.02f);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(steps));
    benchmark::DoNotOptimize(hooks);
}
BENCHMARK(BM_PhysicsStep)->Args({200, 50});

}  // namespace
