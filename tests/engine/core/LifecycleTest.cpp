/*
 * Pins down when the engine calls component hooks as objects are created, activated, reparented,
 * destroyed and moved through scene loads. Recorder components write their hook calls to one
 * global trace, and the tests compare it with an exact sequence after running frames. Most tests
 * clear the trace after the setup, so the expected list covers just the step under test. Other
 * tests check scene state, object lookup and Ref handles, which must read empty once their target
 * is gone.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all recorders, so the order of hooks between different objects shows up in one list;
// the Lifecycle fixture empties it for each test.
std::vector<std::string> g_trace;

// Writes "<tag>.<Hook>" for every hook the engine calls.
class Recorder : public Component {
public:
    std::string tag = "?";
    bool addSiblingOnUpdate = false;

protected:
    void Awake() override { g_trace.push_back(tag + ".Awake"); }
    void OnEnable() override { g_trace.push_back(tag + ".OnEnable"); }
    void Start() override { g_trace.push_back(tag + ".Start"); }
    void Update() override {
        g_trace.push_back(tag + ".Update");
        if (addSiblingOnUpdate) {
            // Cleared before the add so that later updates don't add another sibling.
            addSiblingOnUpdate = false;
            GetGameObject().AddComponent<Recorder>([](Recorder& r) { r.tag = "late"; });
        }
    }
    void OnDisable() override { g_trace.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(tag + ".OnDestroy"); }
};

// The tag is set in the callback passed to AddComponent, because Awake can run before AddComponent
// returns and would otherwise record "?".
Recorder* AddRecorder(GameObject& go, std::string tag) {
    return go.AddComponent<Recorder>([&](Recorder& r) { r.tag = std::move(tag); });
}

class Lifecycle : public Testing::EngineFixture {
protected:
    Lifecycle() { g_trace.clear(); }
};

TEST_F(Lifecycle, SceneBuildRunsCreationHooksDepthFirstThenStartsBeforeUpdates) {
    SceneManager::RegisterScene("LifecycleOrder", [](Scene& s) {
        GameObject& a = s.CreateObject("a");
        GameObject& a1 = GameObject::Create("a1", &a.GetTransform());
        GameObject& b = s.CreateObject("b");
        // Recorders are added in an order unlike the tree's, so the expected trace can come from
        // walking the hierarchy (a, a1, b) and not from the order of addition. Components on one
        // object keep their addition order, as a.x and a.y show.
        AddRecorder(b, "b");
        AddRecorder(a1, "a1");
        AddRecorder(a, "a.x");
        AddRecorder(a, "a.y");
    });
    ASSERT_TRUE(runtime.LoadSceneNow("LifecycleOrder", LoadSceneMode::Single));
    // Awake and OnEnable run as a pair for one component before the next component is touched.
    EXPECT_THAT(g_trace, ElementsAre("a.x.Awake", "a.x.OnEnable", "a.y.Awake", "a.y.OnEnable", "a1.Awake",
                                     "a1.OnEnable", "b.Awake", "b.OnEnable"));
    g_trace.clear();
    Frame();
    // The first frame finishes the Start calls of all four recorders before any Update.
    EXPECT_THAT(g_trace, ElementsAre("a.x.Start", "a.y.Start", "a1.Start", "b.Start", "a.x.Update", "a.y.Update",
                                     "a1.Update", "b.Update"));
}

TEST_F(Lifecycle, FieldsSetAtAdditionAreSeenByAwake) {
    GameObject& go = Make("go");
    std::string seen;
    // Awake copies value out through a pointer that is also set in the callback, so a late
    // callback would leave out null when Awake writes through it.
    struct Probe : Component {
        std::string* out = nullptr;
        std::string value;
        void Awake() override { *out = value; }
    };
    go.AddComponent<Probe>([&](Probe& p) {
        p.out = &seen;
        p.value = "set before Awake";
    });
    EXPECT_EQ(seen, "set before Awake");
}

TEST_F(Lifecycle, DeactivationDisablesChildrenAndReactivationNeverAwakesTwice) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent.GetTransform());
    AddRecorder(child, "c");
    Frame();
    g_trace.clear();

    parent.SetActive(false);
    // Deactivating the parent changes the child's effective state but leaves its own flag set,
    // which is why reactivating the parent alone brings the child back.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frame();
    parent.SetActive(true);
    Frame();
    // No Awake or Start appears, since both ran before the trace was cleared. The single Update
    // belongs to the second frame; the frame spent inactive gives none.
    EXPECT_THAT(g_trace, ElementsAre("c.OnDisable", "c.OnEnable", "c.Update"));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivation) {
    GameObject& go = Make("go");
    go.SetActive(false);
    AddRecorder(go, "r");
    EXPECT_THAT(g_trace, IsEmpty());
    go.SetActive(true);
    EXPECT_THAT(g_trace, ElementsAre("r.Awake", "r.OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    GameObject& go = Make("go");
    go.SetActive(false);
    Recorder* r = AddRecorder(go, "r");
    // Disabled while the object is still inactive, so activation gives the component its Awake but
    // no OnEnable.
    r->SetEnabled(false);
    go.SetActive(true);
    Frame();
    EXPECT_THAT(g_trace, ElementsAre("r.Awake"));
    r->SetEnabled(true);
    Frame();
    // Start was held back along with OnEnable, and comes in the first frame after enabling, ahead
    // of Update.
    EXPECT_THAT(g_trace, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& go = Make("go");
    AddRecorder(go, "r")->addSiblingOnUpdate = true;
    Frame();
    // The sibling gets Awake and OnEnable at once, inside r's Update, but has missed this frame's
    // Start pass.
    EXPECT_THAT(g_trace, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "late.Awake", "late.OnEnable"));
    g_trace.clear();
    Frame();
    EXPECT_THAT(g_trace, ElementsAre("late.Start", "r.Update", "late.Update"));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndRunsHooksOnce) {
    GameObject& go = Make("go");
    AddRecorder(go, "r");
    Ref<GameObject> ref(&go);
    Frame();
    g_trace.clear();

    Destroy(go);
    // A second request before the frame ends must not run the hooks twice.
    Destroy(go);
    EXPECT_TRUE(ref) << "still live until the frame ends";
    EXPECT_TRUE(go.IsDestroying());
    Frame();
    EXPECT_FALSE(ref);
    // The object still gets its Update in the frame that destroys it; OnDisable and OnDestroy
    // follow.
    EXPECT_THAT(g_trace, ElementsAre("r.Update", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject& go = Make("go");
    Recorder* r = AddRecorder(go, "r");
    Ref<Recorder> ref(r);
    Destroy(*r);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr) << "a component asked to go is no longer found";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.Components().size(), 0u);
}

TEST_F(Lifecycle, SingleLoadDisablesEverythingBeforeDestroyingAndKeepsPersistentObjects) {
    SceneManager::RegisterScene("First", [](Scene& s) {
        AddRecorder(s.CreateObject("x"), "x");
        AddRecorder(s.CreateObject("y"), "y");
        GameObject& keep = s.CreateObject("keep");
        AddRecorder(keep, "keep");
        // Marked while First is being built, so the object and its recorder outlive the single
        // load that removes x and y.
        DontDestroyOnLoad(keep);
    });
    SceneManager::RegisterScene("Second", [](Scene& s) { AddRecorder(s.CreateObject("z"), "z"); });
    runtime.LoadSceneNow("First", LoadSceneMode::Single);
    // Taken before the load, so it shows that the same object survived and not a new one of that
    // name.
    Ref<GameObject> keep(GameObject::Find("keep"));
    g_trace.clear();

    auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("First")) << "the swap waits for the end of the frame";
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("First"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Second"));
    EXPECT_TRUE(keep);
    // This frame's updates, then the old scene disabled, then destroyed, then the new one built.
    EXPECT_THAT(g_trace, ElementsAre("x.Start", "y.Start", "keep.Start", "x.Update", "y.Update", "keep.Update",
                                     "x.OnDisable", "y.OnDisable", "x.OnDestroy", "y.OnDestroy", "z.Awake",
                                     "z.OnEnable"));
}

TEST_F(Lifecycle, AdditiveLoadKeepsTheOpenSceneAndUnloadRemovesOnlyItsOwn) {
    SceneManager::RegisterScene("Base", [](Scene& s) { s.CreateObject("base"); });
    SceneManager::RegisterScene("Extra", [](Scene& s) { s.CreateObject("extra"); });
    runtime.LoadSceneNow("Base", LoadSceneMode::Single);
    ASSERT_TRUE(SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive));
    Frame();
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Base"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Extra"));
    // An additive load leaves the active scene as it was; Base stays active after Extra opens.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Base");
    ASSERT_TRUE(SceneManager::UnloadSceneAsync("Extra"));
    Frame();
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Extra"));
    EXPECT_NE(GameObject::Find("base"), nullptr);
    EXPECT_EQ(GameObject::Find("extra"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneGivesNoLoadOperation) {
    EXPECT_FALSE(SceneManager::LoadSceneAsync("NoSuchScene", LoadSceneMode::Single));
}

TEST_F(Lifecycle, InstantiatedTemplateRunsHooksAfterTheWholeTreeIsBuilt) {
    // Captured by reference and set inside the builder, so each Instantiate compares against the
    // trace length at its own start.
    size_t hooksBefore = 0;
    Prefab prefab{"Thing", [&](GameObject& root) {
                      hooksBefore = g_trace.size();
                      AddRecorder(root, "root");
                      GameObject& part = GameObject::Create("part", &root.GetTransform());
                      AddRecorder(part, "part");
                      EXPECT_EQ(g_trace.size(), hooksBefore) << "no hook while the builder runs";
                  }};
    GameObject& parent = Make("parent");
    GameObject& a = Instantiate(prefab, &parent.GetTransform());
    GameObject& b = Instantiate(prefab, &parent.GetTransform());
    EXPECT_NE(&a, &b);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    // Hooks run parent first within one instance, and the first instance's hooks are complete
    // before the second one is built.
    EXPECT_THAT(g_trace, ElementsAre("root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable", "root.Awake",
                                     "root.OnEnable", "part.Awake", "part.OnEnable"));
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheirTargetIsGone) {
    GameObject& go = Make("go");
    Recorder* r = AddRecorder(go, "r");
    Ref<Component> asBase(r);
    // Casting down from the base handle must reach the same component, and the cast handle must
    // follow its lifetime like the original.
    Ref<Recorder> back = RefCast<Recorder>(asBase);
    Ref<Recorder> copy = back;
    EXPECT_EQ(back.Get(), r);
    // Casting an empty handle gives an empty handle.
    EXPECT_FALSE(RefCast<Recorder>(Ref<Component>{}));
    DestroyImmediate(go);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(back);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject& hidden = Make("hidden");
    hidden.SetActive(false);
    GameObject& go = Make("go");
    AddRecorder(go, "r");
    go.GetTransform().SetParent(&hidden.GetTransform());
    // Being moved under an inactive parent counts as deactivation, so OnDisable runs within
    // SetParent, with no frame needed.
    EXPECT_THAT(g_trace, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
    EXPECT_EQ(hidden.GetTransform().Find("go"), &go.GetTransform());
}

}  // namespace
}  // namespace Rv
