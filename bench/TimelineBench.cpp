// The main menu's timeline over a generated catalogue of N pages: a filter change (slide out,
// rebuild, slide in) and one frame of scrolling, with allocations per frame. Scrolling visits
// only the rows near the screen, so its cost follows the visible rows, not N.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/scenes/AppScenes.h"
#include "bench/AllocationCounter.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/content/ContentManager.h"
#include "timeline/VizireZivizezoUICMSPage.h"
#include "timeline/VizireZivizezoView.h"

namespace {

std::filesystem::path MakeCatalogue(int pages) {
    const auto root = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-bench-timeline");
    std::filesystem::create_directories(root / "Content");
    std::ofstream out(root / "Content" / "content.json");
    out << R"({"pages": [{"id": 2, "name": "Timeline", "categoryID": 2, "tags": []})";
    for (int i = 0; i < pages; ++i)
        out << ",{\"id\":" << 1000 + i << ",\"name\":\"Page " << i << "\",\"tags\":[\""
            << (i % 3 == 0 ? "Experience" : i % 3 == 1 ? "Video" : "Apollo11") << "\"],\"backgroundImage\":\"bg\"}";
    out << R"(], "categories": [{"id": 2, "name": "Timeline", "pagesIDs": [)";
    for (int i = 0; i < pages; ++i) out << (i ? "," : "") << 1000 + i;
    out << "]}]}";
    return root;
}

struct MainMenu {
    explicit MainMenu(int pages) : dir(MakeCatalogue(pages)), runtime(platform) {
        Rv::Application::s = Rv::ApplicationState{};
        Rv::Application::s.contentPath = dir.string();
        Rv::Application::s.persistentDataPath = (dir / "data").string();
        Redvale::RegisterAppScenes();
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        // The timeline is built a few seconds in (after the hub and the main menu's intro): wait
        // for it, then a second more for its first rows to settle.
        for (int frame = 0; frame < 1200 && !page; ++frame) {
            runtime.Frame();
            page = FindPage();
        }
        runtime.RunFrames(60);
    }
    VizireZivizezoUICMSPage* FindPage() const {
        for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
            for (int i = 0; i < scene->RootCount(); ++i)
                for (auto* view : scene->GetRoot(i)->GetComponentsInChildren<VizireZivizezoView>(false))
                    for (const auto& item : view->ListItemsShown())
                        if (auto* p = dynamic_cast<VizireZivizezoUICMSPage*>(item.Get()); p && !p->Rows().empty())
                            return p;
        return nullptr;
    }
    ~MainMenu() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime;
    VizireZivizezoUICMSPage* page = nullptr;
};

void BM_TimelineFilterChange(benchmark::State& state) {
    MainMenu menu(static_cast<int>(state.range(0)));
    auto* content = Tenvar::Engine::AppManager::Content();
    if (!menu.page || !content) {
        state.SkipWithError("no timeline");
        return;
    }
    // The catalogue's pages are what the timeline holds (the generated pages plus its own).
    if (menu.page->Rows().size() < static_cast<size_t>(state.range(0))) {
        state.SkipWithError("the timeline does not hold the catalogue's pages");
        return;
    }
    const long before = RedvaleBench::AllocationCount();
    long changes = 0;
    int i = 0;
    for (auto _ : state) {
        content->SetTimelineFilterMask(++i % 2 ? 2097152 : -1);
        menu.runtime.RunFrames(62);  // slide out, rebuild, slide in
        ++changes;
    }
    state.counters["rows"] = static_cast<double>(menu.page->Rows().size());
    state.counters["allocs/change"] =
        static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(std::max(1L, changes));
}
BENCHMARK(BM_TimelineFilterChange)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TimelineScrollFrame(benchmark::State& state) {
    MainMenu menu(static_cast<int>(state.range(0)));
    Rv::ScrollRect* scroll = menu.page ? menu.page->ScrollView() : nullptr;
    if (!scroll || !scroll->content || menu.page->Rows().size() < static_cast<size_t>(state.range(0))) {
        state.SkipWithError("no timeline holding the catalogue's pages");
        return;
    }
    const float height = scroll->content->GetRect().height - 1920.0f;
    float y = 0.0f;
    long frames = 0;
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) {
        y += 37.0f;  // a steady scroll, wrapping at the end
        if (y > height) y = 0.0f;
        scroll->content->SetAnchoredPosition({0.0f, y});
        menu.runtime.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(std::max(1L, frames));
    state.counters["live"] = static_cast<double>(menu.page->LiveThumbnails().size());
}
BENCHMARK(BM_TimelineScrollFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
