// One frame of the Mars landing during its descent, with the whole app around it (hub, common UI, HUD).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scenes/AppScenes.h"
#include "app/scenes/MarsLandingScene.h"
#include "bench/AllocationCounter.h"
#include "bench/GameApp.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "experiences/mars_landing/ARMarsLandingLevelController.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "experiences/mars_landing/MarsLandingWorld.h"

using RedvaleBench::FindInScenes;
using RedvaleBench::GameApp;

namespace {

// The Mars landing during its entry: Perseverance's capsule coming down over the scrolling
// ground, before the first phase end (rewound there, so every frame measured is a descent frame).
void BM_MarsLandingFrameInDescent(benchmark::State& state) {
    GameApp app(Redvale::MarsLandingSceneName);
    auto* level = FindInScenes<Tenvar::ARMarsLandingLevelController>();
    if (!level) {
        state.SkipWithError("no landing scene");
        return;
    }
    // Shown as the placement would show it, without scanning the simulated room first.
    if (Tenvar::AnimationPhasesController* p = level->_perseverancePhases.Get())
        for (Rv::Transform* t = p->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    level->OnARPlaced();
    level->StartPerseveranceAnimation();
    app.runtime.RunFrames(30);
    Tenvar::AnimationPhasesController* phases = level->CurrentAnimationPhases();
    Rv::Animator* animator = phases ? phases->GetGameObject().GetComponent<Rv::Animator>() : nullptr;
    const auto seconds = [&] {
        const Rv::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        return info.normalizedTime * info.length;
    };
    if (!animator || animator->speed != 1.0f || phases->CurrentInteractionListener() || seconds() <= 0.0f) {
        state.SkipWithError("the landing is not descending");
        return;
    }
    const float rewindAt = Tenvar::LandingTimeline::Perseverance[0] - 0.5f;
    const long before = RedvaleBench::AllocationCount();
    long rewinds = 0;
    for (auto _ : state) {
        app.runtime.RunFrames(1);
        if (seconds() > rewindAt) {
            state.PauseTiming();
            animator->PlayInFixedTime(Tenvar::AnimationPhasesController::kPhasesAnimation, 0, 0.5f);
            app.runtime.RunFrames(1);
            ++rewinds;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["descending"] = phases->CurrentInteractionListener() == nullptr && animator->speed == 1.0f ? 1.0 : 0.0;
    state.counters["rewinds"] = static_cast<double>(rewinds);
}
BENCHMARK(BM_MarsLandingFrameInDescent)->Unit(benchmark::kMicrosecond);

}  // namespace
