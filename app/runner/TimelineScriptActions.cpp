/*
 * Adds script verbs that drive and check the main menu's timeline, and prints its live thumbnails
 * for the UI dump. Arguments are checked when a step is built, and a bad one yields an error text
 * and no step; the timeline itself is looked up when the step runs, through TimelinePage, so a
 * script can be parsed before the menu exists. Scrolls and taps become finger strokes, the checks
 * become instant or waiting steps, and ifScene picks between two nested scripts. Thumbnails are
 * chosen by Matches or CentreThumbnail, which the verbs and the dump share.
 */
#include "app/runner/TimelineScriptActions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "app/scenes/AppScenes.h"
#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "core/scenes/RedvaleScenesController.h"
#include "core/scenes/ScenesConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/RectTransform.h"
#include "timeline/CMSView.h"
#include "timeline/VizireZivizezoUICMSPage.h"
#include "timeline/VizireZivizezoView.h"
#include "timeline/fragments/VizireZivizezoThumbnailUICMSFragment.h"

namespace Redvale {
namespace {

using nlohmann::json;

// Works byte by byte, so it can't pair upper and lower case letters that UTF-8 stores in several
// bytes. The lambda takes unsigned char because std::tolower is undefined for negative values,
// which a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Returns the first visible page in scene, root and list order, or nullptr when none is showing.
// Callers ask again each time they run instead of keeping the pointer, since pages come and go
// with their scene.
VizireZivizezoUICMSPage* TimelinePage() {
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i)
            for (auto* view : scene->GetRoot(i)->GetComponentsInChildren<VizireZivizezoView>(false))
                for (const auto& item : view->ListItemsShown())
                    if (auto* page = dynamic_cast<VizireZivizezoUICMSPage*>(item.Get()); page && page->IsVisible())
                        return page;
    return nullptr;
}

// Takes the smallest and largest x and y of the corners, so their order doesn't matter; z is
// dropped. Corners spanning (100, 200) to (300, 600) give (200, 400). The result is used directly
// as a touch point, which relies on the UI's world space being the screen's.
glm::vec2 Centre(Rv::RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    glm::vec2 min(corners[0]), max(corners[0]);
    for (const auto& c : corners) {
        min = glm::min(min, glm::vec2(c));
        max = glm::max(max, glm::vec2(c));
    }
    return (min + max) * 0.5f;
}

// The live thumbnail nearest the screen's centre.
VizireZivizezoThumbnailUICMSFragment* CentreThumbnail(VizireZivizezoUICMSPage& page) {
    // Distance is measured from 0.5, the middle of the normalized range: positions 0.1, 0.45 and
    // 0.8 are 0.4, 0.05 and 0.3 away, so the second wins. On a tie the earlier thumbnail stays,
    // and an empty list gives nullptr.
    VizireZivizezoThumbnailUICMSFragment* best = nullptr;
    for (auto* t : page.LiveThumbnails())
        if (!best || std::abs(t->NormalizedPositionOnScreen() - 0.5f) < std::abs(best->NormalizedPositionOnScreen() - 0.5f))
            best = t;
    return best;
}

// A thumbnail matches by its exact page id, by any part of its title, or by its page's whole name;
// the last two ignore case. The id is compared as text, so "12" finds page 12 but also a title
// containing 12. A thumbnail without a page never matches.
bool Matches(const VizireZivizezoThumbnailUICMSFragment& t, const std::string& wanted) {
    const Tenvar::CMSPage* page = t.Page();
    if (!page) return false;
    if (wanted == std::to_string(page->id)) return true;
    const std::string w = Lower(wanted);
    return Lower(t.Title()).find(w) != std::string::npos || Lower(page->name) == w;
}

// Whether a scene (file name or SceneID name) is built into this app.
bool SceneBuilt(const std::string& scene) {
    // The name is tried as a scene file first. Failing that, it is taken as a SceneID name and
    // translated to its file through the shipped config, and that file must be built in too: being
    // listed in the config is not enough.
    if (Rv::SceneManager::HasScene(scene)) return true;
    for (const auto& c : ShippedScenesConfig()->Scenes())
        if (Rv::EnumText(c.sceneID) == scene) return Rv::SceneManager::HasScene(c.sceneFileName);
    return false;
}


// A step that is over in a single Tick: true means Done, false means Failed, and it never reports
// Running. The function should explain a false itself, through ctx.failure or the log, as nothing
// is added here.
class Instant final : public ScriptStep {
public:
    explicit Instant(std::function<bool(ScriptContext&)> run) : _run(std::move(run)) {}
    StepStatus Tick(ScriptContext& ctx) override { return _run(ctx) ? StepStatus::Done : StepStatus::Failed; }

private:
    std::function<bool(ScriptContext&)> _run;
};


}  // namespace

// The inner lambdas outlive the call that builds the step, so they capture their arguments by
// value. References to the JSON or to the error string must not be carried into them.
void RegisterTimelineScriptActions() {
    // The timeline's hidden developer control: at the catalogue's root it opens the debug list.
    ScriptActions::Register("openDebugList", [](const json&, const json&, std::string&) -> std::unique_ptr<ScriptStep> {
        return std::make_unique<Instant>([](ScriptContext&) {
            for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
                for (int i = 0; i < scene->RootCount(); ++i) {
                    Rv::GameObject& root = *scene->GetRoot(i);
                    auto views = root.GetComponentsInChildren<VizireZivizezoView>(false);
                    // Only the first root holding an active timeline view is considered; roots
                    // without one are skipped, and the loop returns either way once it finds one.
                    if (views.empty()) continue;
                    // The lookup is wide and then filtered by ActiveInHierarchy, so a list that
                    // exists but is switched off doesn't count as open.
                    for (auto* list : root.GetComponentsInChildren<CMSView>(true))
                        if (list->GetGameObject().ActiveInHierarchy()) {
                            Rv::Debug::LogError("[script] the debug list is already open");
                            return false;
                        }
                    Rv::Debug::Log("[script] opening the debug list");
                    views.front()->ShowDebugView();
                    return true;
                }
            Rv::Debug::LogError("[script] no timeline to open the debug list from");
            return false;
        });
    });
    ScriptActions::Register("scrollTimeline", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_number()) return e = "scrollTimeline wants a distance in pixels (positive: towards the end)", nullptr;
        const float by = v.get<float>();
        // Seconds become frames at 60 a second, rounded to nearest: the default 0.5 gives 30.5,
        // cut to 30. A stroke gets at least one frame, while the hold may be zero.
        const long frames = std::max(1L, static_cast<long>(step.value("seconds", 0.5) * 60.0 + 0.5));
        const long hold = static_cast<long>(step.value("hold", 0.0) * 60.0 + 0.5);
        return MakeStrokeStep(
            [](std::string& failure) -> std::optional<glm::vec2> {
                auto* page = TimelinePage();
                if (!page || !page->ScrollView()) return failure = "no timeline to scroll", std::nullopt;
                // A fixed starting point, so the scroll doesn't depend on which thumbnails are
                // live.
                return ScriptToScreen({540.0f, 500.0f});
            },
            glm::vec2(0.0f, by), frames, hold);
    });
    ScriptActions::Register("tapThumbnail", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string() && !v.is_number_integer()) return e = "tapThumbnail wants a title or a page id", nullptr;
        // A number becomes its decimal text, so 12 and "12" behave alike in Matches and in the
        // failure message.
        const std::string wanted = v.is_string() ? v.get<std::string>() : std::to_string(v.get<int>());
        return MakeStrokeStep(
            [wanted](std::string& failure) -> std::optional<glm::vec2> {
                // The first match in LiveThumbnails order is tapped. A thumbnail that isn't live
                // can't be found, so a script has to scroll it into range first.
                if (auto* page = TimelinePage())
                    for (auto* t : page->LiveThumbnails())
                        if (Matches(*t, wanted)) {
                            Rv::Debug::Log(Rv::Str("[script] tapping the thumbnail \"", t->Title(), "\""));
                            return Centre(t->rectTransform());
                        }
                return failure = "no visible thumbnail \"" + wanted + "\"", std::nullopt;
            },
            glm::vec2(0.0f), 0);
    });
    ScriptActions::Register("tapFilter", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "tapFilter wants All, Experiences or Videos", nullptr;
        std::string name = v.get<std::string>();
        // The name is appended to "Filter" to form an object name, so "videos" becomes "Videos"
        // and then FilterVideos. The other letters stay as written and must match.
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return MakeStrokeStep(
            [name](std::string& failure) -> std::optional<glm::vec2> {
                for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
                    for (int i = 0; i < scene->RootCount(); ++i)
                        if (Rv::Transform* t = scene->GetRoot(i)->GetTransform().Find("TimelineView/Filters/Filter" + name);
                            t && t->GetGameObject().ActiveInHierarchy()) {
                            Rv::Debug::Log("[script] tapping the filter " + name);
                            return Centre(Rv::RectTransform::Of(t->GetGameObject()));
                        }
                return failure = "no filter tab \"" + name + "\"", std::nullopt;
            },
            glm::vec2(0.0f), 0);
    });
    ScriptActions::Register("expectTimelineCentre", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string() && !v.is_number_integer()) return e = "expectTimelineCentre wants a title or a page id", nullptr;
        const std::string wanted = v.is_string() ? v.get<std::string>() : std::to_string(v.get<int>());
        return MakeWaitStep(
            [wanted](ScriptContext&) {
                // Page and centre are worked out afresh on each check, because scrolling changes
                // which thumbnail is nearest the middle.
                auto* page = TimelinePage();
                auto* centre = page ? CentreThumbnail(*page) : nullptr;
                if (!centre || !Matches(*centre, wanted)) return false;
                Rv::Debug::Log(Rv::Str("[script] the timeline is centred on \"", centre->Title(), "\""));
                return true;
            },
            step.value("timeout", 0.0), "the timeline centred on \"" + wanted + "\"");
    });
    ScriptActions::Register("expectTimelineRows", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_array()) return e = "expectTimelineRows wants a list of page ids", nullptr;
        std::vector<int> ids = v.get<std::vector<int>>();
        return std::make_unique<Instant>([ids](ScriptContext& ctx) {
            std::vector<int> rows;
            if (auto* page = TimelinePage())
                for (const ThumbData& row : page->Rows()) rows.push_back(row.page->id);
            // Order and length both count: rows 3,5 don't equal 5,3. With no visible page the list
            // stays empty, so any non-empty expectation fails with "[]".
            if (rows == ids) return true;
            std::string got;
            for (const int id : rows) got += (got.empty() ? "" : ",") + std::to_string(id);
            ctx.failure = "expectation failed: timeline rows are [" + got + "]";
            return false;
        });
    });
    ScriptActions::Register("expectLiveThumbnails", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_object() || !v.contains("max")) return e = "expectLiveThumbnails wants {\"max\": n}", nullptr;
        const size_t max = v["max"].get<size_t>();
        return std::make_unique<Instant>([max](ScriptContext& ctx) {
            auto* page = TimelinePage();
            const size_t live = page ? page->LiveThumbnails().size() : 0;
            // At least one live thumbnail is required, so a missing page, counted as zero, fails
            // instead of passing as "few enough".
            if (live >= 1 && live <= max) return true;
            ctx.failure = "expectation failed: " + std::to_string(live) + " live thumbnails";
            return false;
        });
    });
    ScriptActions::Register("ifScene", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "ifScene wants a scene name, with \"then\" and \"else\" step lists", nullptr;
        std::unique_ptr<Script> then = Script::ParseNested(step, "then", e);
        // The error string doubles as the success flag, so it has to be empty when this function
        // is called; otherwise a good step would be rejected here.
        if (!e.empty()) return nullptr;
        std::unique_ptr<Script> otherwise = Script::ParseNested(step, "else", e);
        if (!e.empty()) return nullptr;
        const std::string scene = v.get<std::string>();
        // Both lists are parsed in advance, so a mistake in the branch not taken is still
        // reported. The scene test itself runs when the step does.
        return MakeBranchStep([scene] { return SceneBuilt(scene); }, std::move(then), std::move(otherwise));
    });
    ScriptActions::Register("returnToMainMenu", [](const json&, const json&, std::string&) -> std::unique_ptr<ScriptStep> {
        return std::make_unique<Instant>([](ScriptContext&) {
            auto* level = Tenvar::LevelController::Instance();
            if (level && level->State() != Tenvar::LevelState::CLOSED) {
                level->CloseLevel(Tenvar::SceneID::MainMenu);
            } else if (auto* scenes = Tenvar::Engine::AppManager::Scenes()) {
                // The level is already closed (its next scene was never built): load the menu directly.
                scenes->LoadScene(Tenvar::SceneID::MainMenu, false, nullptr);
            }
            // Done as soon as the request is made. A script that needs the menu has to wait for it
            // in a later step.
            return true;
        });
    });
}

void DumpTimeline(std::ostream& out) {
    auto* page = TimelinePage();
    if (!page) return;
    out << "Timeline:\n";
    // Found once and compared by pointer below, so at most one line gets the mark. A thumbnail
    // without a page prints id 0.
    const auto* centre = CentreThumbnail(*page);
    for (auto* t : page->LiveThumbnails())
        out << "  " << (t->Page() ? t->Page()->id : 0) << " \"" << t->Title() << "\"" << (t == centre ? " (centre)" : "")
            << '\n';
}

}  // namespace Redvale
