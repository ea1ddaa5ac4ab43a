// Steady frames that must not allocate: the main menu with its tilt parallax moving, and an AR
// scene's blob shadow rendered and blurred every frame. Each first checks that it measures that
// state, then reports the time and the heap allocations per frame (the target is none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/scenes/AppScenes.h"
#include "ar/helpers/FakeShadowProjector.h"
#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "ui/adaptors/Parallax.h"
#include "ui/controllers/MainUI.h"

namespace {

// A phone slowly rocked: a different tilt every frame.
void Rock(long frame) {
    // The phase grows by 0.05 radians a frame, so one full rock takes about 126 frames; x swings
    // between -0.3 and 0.3, y between -0.9 and -0.5.
    const float t = static_cast<float>(frame) * 0.05f;
    Rv::Input::State().acceleration = {0.3f * std::sin(t), -0.7f + 0.2f * std::cos(t), -0.6f};
}

// Warms the runtime up, asks inState once, and only then times frames. The check is not repeated,
// so the state it confirms has to last through the whole run by itself.
template <class Check>
void Measure(benchmark::State& state, Rv::Runtime& runtime, Check inState) {
    long frame = 0;
    for (int i = 0; i < 30; ++i) {  // buffers grow to their steady size first
        Rock(frame++);
        runtime.Frame();
    }
    if (!inState()) {
        state.SkipWithError("not in the state this benchmark measures");
        return;
    }
    // Read after the check, because searching the scenes may allocate and that must not count as a
    // frame's cost.
    const long before = RedvaleBench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        // The frame number carries on from the warm-up, so the tilt moves on smoothly from frame
        // 29 to 30 with no jump at the start of timing.
        Rock(frame++);
        runtime.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(frames));
}

void BM_MainMenuFrameWithTiltParallax(benchmark::State& state) {
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-bench-parallax");
    std::filesystem::create_directories(dir / "Content");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // content is complete on disk before the app starts.
    std::ofstream(dir / "Content" / "content.json")
        << R"({"pages": [{"id": 2, "name": "Timeline", "categoryID": 2, "tags": []},
                         {"id": 1000, "name": "Page", "tags": ["Video"], "backgroundImage": "bg"}],
             "categories": [{"id": 2, "name": "Timeline", "pagesIDs": [1000]}]})";
    {
        // The inner scope destroys the runtime, then the platform it refers to, before the folder
        // they were given is removed.
        Rv::HeadlessPlatform platform;
        Rv::Runtime runtime(platform);
        // This state is static and outlives a benchmark, so it is reset before the paths are set,
        // and both come before the first scene loads.
        Rv::Application::s = Rv::ApplicationState{};
        Rv::Application::s.contentPath = dir.string();
        Rv::Application::s.persistentDataPath = (dir / "data").string();
        Redvale::RegisterAppScenes();
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        runtime.RunFrames(400);  // past the loading and the intro
        Measure(state, runtime, [] {
            const MainUI* ui = MainUI::Instance();
            if (!ui || !ui->IsParallaxEnabled()) return false;
            // The parallax being switched on in the UI is not enough: at least one enabled tilt
            // component must also be found, with inactive objects left out of the search.
            for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
                for (int i = 0; i < scene->RootCount(); ++i)
                    for (auto* tilt : scene->GetRoot(i)->GetComponentsInChildren<ParallaxMovement>(false))
                        if (tilt->Enabled()) return true;
            return false;
        });
    }
    // With an error code, a failed removal is ignored instead of throwing out of the benchmark.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_MainMenuFrameWithTiltParallax)->Unit(benchmark::kMicrosecond);

void BM_ARFrameWithShadowProjector(benchmark::State& state) {
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    auto* ground = Rv::GameObject::Create("Ground").AddComponent<Rv::MeshRenderer>();
    ground->SetSharedMaterial(std::make_shared<Rv::Material>("AR/ShadowGround"));
    Rv::GameObject& rover = Rv::GameObject::Create("Rover");
    auto* quad = Rv::GameObject::Create("ShadowQuad").AddComponent<Rv::MeshRenderer>();
    using TenvarVR::FakeShadowProjector::FakeShadowProjector;
    auto* projector = Rv::GameObject::Create("ShadowProjector").AddComponent<FakeShadowProjector>([&](FakeShadowProjector& p) {
        p._groudMeshRenderer = Rv::Ref<Rv::Renderer>(ground);
        p._meshRenderer = Rv::Ref<Rv::Renderer>(quad);
        p._isFollowingObject = true;
        p._objectToFollow = Rv::Ref<Rv::Transform>(&rover.GetTransform(), rover);
        p._shadowPostMaterial = std::make_shared<Rv::Material>("AR/ShadowBlur");
    });
    struct Drive : Rv::Component {
        // The followed object moves 0.001 along x on each update, about one unit per 1000 frames,
        // so the projector never follows a target at rest.
        void Update() override { GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0.001f, 0.0f, 0.0f)); }
    };
    rover.AddComponent<Drive>();
    // The raw pointer stays usable in the check because the runtime outlives this call.
    Measure(state, runtime, [projector] { return projector->IsInitialized() && projector->ShadowCamera(); });
}
BENCHMARK(BM_ARFrameWithShadowProjector)->Unit(benchmark::kMicrosecond);

}  // namespace
