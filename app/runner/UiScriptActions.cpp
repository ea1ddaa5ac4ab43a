/*
 * Adds script verbs that tap, drag, touch and check UI elements named in a script, and prints the
 * active UI as an indented tree. A name or path is resolved by FindUiObject while a step runs, not
 * when it is parsed, so elements may appear or move in the meantime. Gestures then take the
 * element's rectangle from RectOf and aim at its centre, visibility verbs ask IsShown, and
 * expectText compares the label found by LabelOf. Bad arguments are refused at parse time with an
 * error text and no step.
 */
#include "app/runner/UiScriptActions.h"

#include <cmath>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/views/UIElement.h"
#include "ui/views/UIPopupView.h"
#include "ui/views/UIView.h"

namespace Redvale {
namespace {

using nlohmann::json;

// `parentActive`: the search came down through active objects only. Nothing below an inactive
// object is active, so an active-only search does not go there.
Rv::GameObject* FindDeep(Rv::GameObject& go, const std::string& name, bool activeOnly, bool parentActive) {
    // Below the starting object ActiveSelf is enough, because the parents were already found
    // active on the way down; only the start has to ask about its whole chain of ancestors.
    if (activeOnly && !(parentActive ? go.ActiveSelf() : go.ActiveInHierarchy())) return nullptr;
    // An object is tested before its children, and children in order, so with duplicate names the
    // first one met depth-first wins.
    if (go.Name() == name) return &go;
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        if (auto* f = FindDeep(go.GetTransform().GetChild(i)->GetGameObject(), name, activeOnly, true)) return f;
    return nullptr;
}

// Entry point for a search: nothing is known about the ancestors yet, so parentActive starts
// false.
Rv::GameObject* FindDeep(Rv::GameObject& go, const std::string& name, bool activeOnly) {
    return FindDeep(go, name, activeOnly, false);
}

// A plain name is searched for at any depth. With a slash, the first part must be a root object's
// name and the rest is a path below it: "Menu/Panel/Ok" looks for "Panel/Ok" under a root called
// "Menu". If that root lacks the path, or its match is inactive in an active-only search, the loop
// goes on to later roots, so a second root of the same name still gets its chance.
Rv::GameObject* Find(const std::string& nameOrPath, bool activeOnly) {
    const size_t slash = nameOrPath.find('/');
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i) {
            Rv::GameObject& root = *scene->GetRoot(i);
            if (slash == std::string::npos) {
                if (auto* f = FindDeep(root, nameOrPath, activeOnly)) return f;
            } else if (root.Name() == nameOrPath.substr(0, slash)) {
                if (Rv::Transform* t = root.GetTransform().Find(nameOrPath.substr(slash + 1));
                    t && (!activeOnly || t->GetGameObject().ActiveInHierarchy()))
                    return &t->GetGameObject();
            }
        }
    return nullptr;
}

// An upright box around an element, in the coordinates that touches are queued in.
struct ScreenRect {
    glm::vec2 min, max;
    [[nodiscard]] glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

// Gives nothing for an object without a RectTransform, which callers must handle before asking for
// a centre. The box is grown from the first corner over all of them, so a rotated element gets the
// upright box that encloses it.
std::optional<ScreenRect> RectOf(Rv::GameObject& go) {
    auto* rt = go.GetComponent<Rv::RectTransform>();
    if (!rt) return std::nullopt;
    const auto corners = rt->GetWorldCorners();
    ScreenRect r{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const auto& c : corners) {
        r.min = glm::min(r.min, glm::vec2(c));
        r.max = glm::max(r.max, glm::vec2(c));
    }
    return r;
}

// Active, and if the object is a screen (a view or popup), showing. Plain widgets count as
// shown when active: many are never shown explicitly.
bool IsShown(Rv::GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    // An object can carry several UIElements; one hidden view or popup among them is enough for it
    // not to count as shown.
    for (UIElement* element : go.GetComponents<UIElement>())
        if ((dynamic_cast<UIView*>(element) || dynamic_cast<UIPopupView*>(element)) && !element->IsVisible()) return false;
    return true;
}

// The target is looked up anew on each check, so an element created after the step began still
// counts. A missing object is simply not visible yet, not an error.
std::unique_ptr<ScriptStep> WaitVisible(const std::string& target, double timeout) {
    return MakeWaitStep(
        [target](ScriptContext&) {
            Rv::GameObject* go = FindUiObject(target);
            return go && IsShown(*go);
        },
        timeout, "\"" + target + "\" visible");
}

// A stroke from the centre of a visible UI element, found when the step begins.
std::unique_ptr<ScriptStep> UiStroke(std::string target, glm::vec2 by, long frames) {
    // The target is moved into the lambda, which owns it for as long as the step lives.
    return MakeStrokeStep(
        [target = std::move(target)](std::string& failure) -> std::optional<glm::vec2> {
            Rv::GameObject* go = FindUiObject(target);
            auto rect = go ? RectOf(*go) : std::nullopt;
            if (!rect) return failure = "no visible UI element \"" + target + "\"", std::nullopt;
            return rect->Centre();
        },
        by, frames);
}


// Presses Escape on the first Tick and releases it on the next, so the key is down between two
// steps of the run instead of going down and up at once. _down remembers which half is due.
class Back final : public ScriptStep {
public:
    StepStatus Tick(ScriptContext& ctx) override {
        if (!_down) {
            ctx.platform.QueueKeyDown(Rv::KeyCode::Escape);
            _down = true;
            return StepStatus::Running;
        }
        ctx.platform.QueueKeyUp(Rv::KeyCode::Escape);
        return StepStatus::Done;
    }

private:
    bool _down = false;
};

// Prints one line per active object, then its children two spaces deeper. A 200 by 50 button whose
// lowest corner is at (100, 300) reads: Ok [100,300 200x50] "Yes" (visible). The rectangle, text
// and mark are left out where they don't apply, and an inactive object hides everything below it.
void DumpNode(std::ostream& out, Rv::GameObject& go, int depth) {
    if (!go.ActiveInHierarchy()) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << go.Name();
    if (auto r = RectOf(go)) {
        out << " [" << std::lround(r->min.x) << "," << std::lround(r->min.y) << " " << std::lround(r->max.x - r->min.x)
            << "x" << std::lround(r->max.y - r->min.y) << "]";
    }
    if (auto* text = go.GetComponent<Rv::Text>(); text && !text->text.empty()) out << " \"" << text->text << "\"";
    for (UIElement* element : go.GetComponents<UIElement>())
        if (element->IsVisible()) {
            out << " (visible)";
            // One visible element is enough; stopping here keeps the mark from being printed
            // twice.
            break;
        }
    out << '\n';
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        DumpNode(out, go.GetTransform().GetChild(i)->GetGameObject(), depth + 1);
}

// Walks down until it meets a root canvas and leaves everything below that to DumpNode, so nothing
// is printed twice. Objects outside a root canvas are passed through without a line.
void DumpTree(std::ostream& out, Rv::GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    if (auto* canvas = go.GetComponent<Rv::Canvas>(); canvas && canvas->IsRootCanvas()) {
        DumpNode(out, go, 1);
        return;
    }
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i) DumpTree(out, go.GetTransform().GetChild(i)->GetGameObject());
}

// One raw touch report at an element's centre, for holds: Began on one step, Ended on a later one.
class UiTouch final : public ScriptStep {
public:
    UiTouch(std::string target, Rv::TouchPhase phase, int finger) : _target(std::move(target)), _phase(phase), _finger(finger) {}
    StepStatus Tick(ScriptContext& ctx) override {
        // Resolved at this Tick, so an Ended step lands on the element's present centre, even if
        // it moved after Began. The two steps belong to the same touch only if they give the same
        // finger number.
        Rv::GameObject* go = FindUiObject(_target);
        auto rect = go ? RectOf(*go) : std::nullopt;
        if (!rect) {
            ctx.failure = "no visible UI element \"" + _target + "\"";
            return StepStatus::Failed;
        }
        ctx.platform.QueueTouch(_finger, rect->Centre(), _phase);
        return StepStatus::Done;
    }

private:
    std::string _target;
    Rv::TouchPhase _phase;
    int _finger;
};


// The text of the element's own label, or of the first label below it.
const Rv::Text* LabelOf(Rv::GameObject& go) {
    // The object's own text wins over one below it. The result can be null, which expectText
    // treats as not matching.
    if (const auto* own = go.GetComponent<Rv::Text>()) return own;
    return go.GetComponentInChildren<Rv::Text>();
}

}  // namespace

// Active objects are preferred, so an inactive one of the same name can't hide the one in use; the
// second pass takes inactive ones as well. A non-null result therefore doesn't prove that the
// element is on screen, which is why the visibility checks also call IsShown.
Rv::GameObject* FindUiObject(const std::string& nameOrPath) {
    if (auto* active = Find(nameOrPath, true)) return active;
    return Find(nameOrPath, false);
}

void DumpUi(std::ostream& out) {
    out << "UI:\n";
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i) DumpTree(out, *scene->GetRoot(i));
}

void RegisterUiScriptActions() {
    ScriptActions::Register("tapUI", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "tapUI wants an object name or path", nullptr;
        // No movement and zero frames make the stroke a tap.
        return UiStroke(v.get<std::string>(), glm::vec2(0.0f), 0);
    });
    ScriptActions::Register("dragUI", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_object() || !v.contains("from") || !v["from"].is_string() || !v.contains("by") || !v["by"].is_array() ||
            v["by"].size() != 2)
            return e = "dragUI wants {\"from\": name, \"by\": [dx, dy]}", nullptr;
        // The array's length was checked above, so both elements exist.
        const glm::vec2 by{v["by"][0].get<float>(), v["by"][1].get<float>()};
        // Seconds are turned into frames at 60 a second and rounded: the default 0.25 gives 15.5,
        // cut to 15. Even a drag of zero seconds lasts one frame.
        const long frames = std::max(1L, static_cast<long>(v.value("seconds", 0.25) * 60.0 + 0.5));
        return UiStroke(v["from"].get<std::string>(), by, frames);
    });
    ScriptActions::Register("touchUI", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_object() || !v.contains("target") || !v["target"].is_string())
            return e = "touchUI wants {\"target\": name, \"phase\": ...}", nullptr;
        // An omitted phase means Began. Names are case-sensitive, and one not listed below is
        // refused while parsing, so ph is set whenever the step is built.
        const std::string phase = v.value("phase", "Began");
        Rv::TouchPhase ph;
        if (phase == "Began") ph = Rv::TouchPhase::Began;
        else if (phase == "Stationary") ph = Rv::TouchPhase::Stationary;
        else if (phase == "Ended") ph = Rv::TouchPhase::Ended;
        else if (phase == "Canceled") ph = Rv::TouchPhase::Canceled;
        else return e = "unknown touch phase " + phase, nullptr;
        return std::make_unique<UiTouch>(v["target"].get<std::string>(), ph, v.value("finger", 0));
    });
    ScriptActions::Register("back", [](const json&, const json&, std::string&) -> std::unique_ptr<ScriptStep> {
        return std::make_unique<Back>();
    });
    ScriptActions::Register("expectVisible", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "expectVisible wants an object name or path", nullptr;
        // Same check as waitForVisible, but with a zero timeout where that verb defaults to 10.
        return WaitVisible(v.get<std::string>(), 0.0);
    });
    ScriptActions::Register("waitForVisible", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "waitForVisible wants an object name or path", nullptr;
        return WaitVisible(v.get<std::string>(), step.value("timeout", 10.0));
    });
    ScriptActions::Register("expectText", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        const bool byText = v.is_object() && v.contains("text") && v["text"].is_string();
        const bool byKey = v.is_object() && v.contains("key") && v["key"].is_string();
        // byText == byKey is true when both are given and when neither is, so exactly one of
        // "text" and "key" must be present as a string.
        if (!v.is_object() || !v.contains("target") || !v["target"].is_string() || byText == byKey)
            return e = "expectText wants {\"target\": an object name or path, \"text\": the text} or, for any "
                       "language, {\"target\": ..., \"key\": a localization key}",
                   nullptr;
        const std::string target = v["target"].get<std::string>();
        const std::string wanted = byText ? v["text"].get<std::string>() : v["key"].get<std::string>();
        // A key is looked up as the check runs: the text of the language shown then.
        auto textOf = [wanted, byKey] {
            if (!byKey) return wanted;
            const auto* localization = Tenvar::Engine::AppManager::Localization();
            // Without a localization service the key itself is what the label must read.
            return localization ? localization->Get(wanted, false) : wanted;
        };
        return MakeWaitStep(
            [target, textOf](ScriptContext&) {
                Rv::GameObject* go = FindUiObject(target);
                const Rv::Text* label = go ? LabelOf(*go) : nullptr;
                const std::string text = textOf();
                // The whole text has to be equal, including case and spaces; a missing object or
                // label counts as not matching.
                if (!label || label->text != text) return false;
                Rv::Debug::Log("[script] " + target + " reads \"" + text + "\"");
                return true;
            },
            step.value("timeout", 0.0), "\"" + target + "\" reading " + (byKey ? "the text of " + wanted : "\"" + wanted + "\""));
    });
    ScriptActions::Register("expectHidden", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "expectHidden wants an object name or path", nullptr;
        const std::string target = v.get<std::string>();
        return MakeWaitStep(
            [target](ScriptContext&) {
                Rv::GameObject* go = FindUiObject(target);
                // An element that doesn't exist counts as hidden, so a misspelt name passes this
                // check.
                return !go || !IsShown(*go);
            },
            0.0, "\"" + target + "\" hidden");
    });
    ScriptActions::Register("ifVisible", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "ifVisible wants an object name or path, with \"then\" and \"else\" step lists", nullptr;
        std::unique_ptr<Script> then = Script::ParseNested(step, "then", e);
        // Parsing reports failure only through the error string here, so it must be empty on entry
        // for a valid step to be accepted.
        if (!e.empty()) return nullptr;
        std::unique_ptr<Script> otherwise = Script::ParseNested(step, "else", e);
        if (!e.empty()) return nullptr;
        // Chosen by whether the element is shown when the step begins (a page already unlocked,
        // a popup already gone).
        const std::string target = v.get<std::string>();
        return MakeBranchStep(
            [target] {
                // Uses the same test as expectVisible, so the branch and that check agree on what
                // counts as shown; a missing element takes the "else" list.
                Rv::GameObject* go = FindUiObject(target);
                return go && IsShown(*go);
            },
            std::move(then), std::move(otherwise));
    });
}

}  // namespace Redvale
