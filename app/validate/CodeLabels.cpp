/*
 * Builds the app's scenes and the templates they spawn from, and lists the texts and pictures
 * found in the resulting object trees. Scan gathers the scene names, ScanScene builds one scene
 * with its templates, and Walk adds what it finds to a shared Found. ScanApp keeps the result of
 * the first scan for the life of the process, and both public lists are read from it.
 * CollectCodeLabels runs the same walk on a tree the caller already has, without the cache.
 */
#include "app/validate/CodeLabels.h"

#include <memory>

#include "app/scenes/AppScenes.h"
#include "app/scenes/ArTestScene.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Unicode.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "timeline/CMSView.h"
#include "timeline/PagePopupView.h"
#include "timeline/VizireZivizezoView.h"
#include "timeline/quiz/QuizPopupView.h"
#include "timeline/slideshow/SlideshowPopupView.h"
#include "ui/localization/LocalizationLabel.h"

namespace Redvale {
namespace {

using Tenvar::PoolSystem::PoolTemplate;

struct Found {
    std::vector<CodeLabel> labels;
    std::vector<CodePicture> pictures;
};

// Gives a box only when the label's own rectangle decides its size; a fitter on the object or a
// layout group on its direct parent could change that size, so these give none.
std::optional<LabelBox> FixedBox(const Rv::GameObject& go, const Rv::Text& text) {
    const auto* rect = go.GetComponent<Rv::RectTransform>();
    // With equal anchors SizeDelta is the size itself. With separate anchors it is a difference
    // from the parent's stretched area and would say nothing about the width on its own.
    if (!rect || rect->AnchorMin() != rect->AnchorMax() || go.GetComponent<Rv::ContentSizeFitter>()) return std::nullopt;
    const Rv::Transform* parent = go.GetTransform().Parent();
    if (parent && parent->GetGameObject().GetComponent<Rv::LayoutGroup>()) return std::nullopt;
    const glm::vec2 size = rect->SizeDelta();
    // A rectangle of 200 by 0 has no usable height and gives no box. Written as a negated test, it
    // also turns away NaN sizes, for which each comparison is false.
    if (!(size.x > 1.0f && size.y > 1.0f)) return std::nullopt;
    LabelBox box;
    box.width = size.x;
    box.height = size.y;
    box.fontSize = text.fontSize;
    box.fontStyle = text.fontStyle;
    box.wraps = text.horizontalOverflow == Rv::HorizontalWrapMode::Wrap;
    box.richText = text.richText;
    box.lineSpacing = text.lineSpacing;
    box.styleSheet = text.styleSheet;
    return box;
}

// Goes depth first, a parent before its children, and does not look at whether an object is
// active. An empty `parentPath` marks the root, so names join up as "Root", "Root/Panel",
// "Root/Panel/Title".
void Walk(const std::string& scene, const Rv::GameObject& go, const std::string& parentPath, Found& out) {
    const std::string path = parentPath.empty() ? go.Name() : parentPath + "/" + go.Name();
    if (const auto* text = go.GetComponent<Rv::Text>()) {
        const auto* label = go.GetComponent<LocalizationLabel>();
        // A text without a LocalizationLabel gets an empty key, which is what IsUnlocalized tests
        // for.
        out.labels.push_back({scene, path, text->text, label ? label->Key() : std::string(), FixedBox(go, *text)});
    }
    if (const auto* image = go.GetComponent<Rv::Image>(); image && image->sprite && !image->sprite->texturePath.empty())
        out.pictures.push_back({scene, path, image->sprite->texturePath});
    const Rv::Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Walk(scene, t.GetChild(i)->GetGameObject(), path, out);
}

// Every template a built tree spawns from: its pools' and its screens' own.
void FindTemplates(const Rv::GameObject& go, std::vector<std::shared_ptr<const PoolTemplate>>& out) {
    // Templates are compared by pointer: one shared by several screens is kept once, while two
    // separate ones with the same name both stay. The order of discovery is kept.
    auto add = [&out](const std::shared_ptr<const PoolTemplate>& t) {
        if (!t) return;
        for (const auto& seen : out)
            if (seen == t) return;
        out.push_back(t);
    };
    if (const auto* pool = go.GetComponent<Tenvar::PoolSystem::UIPool>(); pool && pool->Templates())
        for (const auto& config : pool->Templates()->references) add(config.reference);
    if (const auto* v = go.GetComponent<QuizPopupView>()) add(v->_quizQuestionPageTemplate);
    if (const auto* v = go.GetComponent<SlideshowPopupView>()) add(v->_slideshowImageTemplate);
    if (const auto* v = go.GetComponent<PagePopupView>()) add(v->_pageTemplate);
    if (const auto* v = go.GetComponent<VizireZivizezoView>()) add(v->_timelinePageTemplate);
    if (const auto* v = go.GetComponent<CMSView>()) {
        add(v->_timelinePageTemplate);
        add(v->_pageTemplate);
    }
    const Rv::Transform& t = go.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) FindTemplates(t.GetChild(i)->GetGameObject(), out);
}

void ScanScene(const std::string& name, Found& out) {
    const Rv::SceneBuilder builder = Rv::SceneManager::FindBuilder(name);
    // A name without a registered builder adds nothing and is not an error.
    if (!builder) return;
    Rv::Scene scene(name);
    // Declared after `scene`, so it ends first, while the scene's objects still exist. By then the
    // roots have been made inactive.
    Rv::Runtime::BuildScope scope;
    builder(scene);
    // Templates are built under an inactive holder, so nothing of theirs wakes either.
    Rv::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    std::vector<std::shared_ptr<const PoolTemplate>> templates;
    // The list is complete before the first template is built, so this search sees just what the
    // scene's builder made.
    for (int i = 0; i < scene.RootCount(); ++i) FindTemplates(*scene.GetRoot(i), templates);
    for (const auto& t : templates) {
        Rv::GameObject& root = Rv::GameObject::Create(t->Name(), &holder.GetTransform());
        if (t->prefab.build) t->prefab.build(root);
    }
    for (int i = 0; i < scene.RootCount(); ++i) {
        const Rv::GameObject& root = *scene.GetRoot(i);
        // Templates are walked one by one as roots of their own, so "Templates" does not show up
        // in their paths; the scene name carries the template instead, as in
        // "MainMenu/<template>".
        if (&root == &holder) {
            for (int k = 0; k < holder.GetTransform().ChildCount(); ++k) {
                const Rv::GameObject& instance = holder.GetTransform().GetChild(k)->GetGameObject();
                Walk(name + "/" + instance.Name(), instance, "", out);
            }
        } else {
            Walk(name, root, "", out);
        }
    }
    // Put to sleep before the build ends: the scan never runs the scene.
    for (int i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i)->SetActive(false);
}

Found Scan() {
    // Used only when no runtime is running yet. The runtime refers to the platform, so it is
    // declared second and destroyed first.
    std::unique_ptr<Rv::HeadlessPlatform> platform;
    std::unique_ptr<Rv::Runtime> runtime;
    if (!Rv::Runtime::Current()) {
        platform = std::make_unique<Rv::HeadlessPlatform>();
        runtime = std::make_unique<Rv::Runtime>(*platform);
    }
    // Must come before the loop below, as ScanScene finds its builders by registered name.
    RegisterAppScenes();
    // These two lead the list and are skipped in the config below, so they are not scanned twice.
    std::vector<std::string> names = {"Initialization", "MainMenu"};
    for (const auto& config : ShippedScenesConfig()->Scenes())
        if (config.sceneFileName != "Initialization" && config.sceneFileName != "MainMenu")
            names.push_back(config.sceneFileName);
    names.emplace_back(kARTestSceneName);
    Found all;
    for (const std::string& name : names) ScanScene(name, all);
    return all;
}

// The code does not change while the process runs: one scan serves every check.
const Found& ScanApp() {
    // Initialized on the first call; the references handed out from it stay valid until the
    // process ends.
    static const Found found = Scan();
    return found;
}

}  // namespace

const std::vector<CodeLabel>& AppCodeLabels() { return ScanApp().labels; }

const std::vector<CodePicture>& AppCodePictures() { return ScanApp().pictures; }

// Adds to the end of `out` and keeps what is there. Pictures found on the way are dropped.
void CollectCodeLabels(const std::string& scene, const Rv::GameObject& root, std::vector<CodeLabel>& out) {
    Found found;
    Walk(scene, root, "", found);
    out.insert(out.end(), found.labels.begin(), found.labels.end());
}

// "3 / 5" has no letters and passes without a key; "Start" without a key does not.
bool IsUnlocalized(const CodeLabel& label) { return label.key.empty() && Rv::Unicode::HasLetter(label.text); }

}  // namespace Redvale
