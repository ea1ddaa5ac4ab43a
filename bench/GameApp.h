#pragma once
// The app started headless on a data folder of its own, then a game's scene on top: what the
// benchmarks of one experience's frame run on.
#include <filesystem>

#include "app/runner/ContentLocation.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"

namespace RedvaleBench {

/// The first `T` below the roots of the loaded scenes, inactive objects included.
template <typename T>
T* FindInScenes() {
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i)
            if (T* found = scene->GetRoot(i)->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

struct GameApp {
    explicit GameApp(const char* sceneName)
        : dir(Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-bench-game")), runtime(platform) {
        Rv::Application::s = Rv::ApplicationState{};
        Rv::Application::s.contentPath = Redvale::DefaultContentDir("redvale_bench").string();
        Rv::Application::s.persistentDataPath = dir.string();
        Redvale::RegisterAppScenes();
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        runtime.RunFrames(120);
        runtime.LoadSceneNow(sceneName, Rv::LoadSceneMode::Single);
        runtime.RunFrames(10);
    }
    ~GameApp() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime;
};

}  // namespace RedvaleBench
