/*
 * Checks which scene components land in which draw list, in what order, and which meshes are
 * masked by an opening. Each test builds a small scene, calls Collect with an optional camera and
 * an eye position, and reads the lists as a renderer would. The camera supplies only the layer
 * mask in these tests; the eye position decides the sorting and from which side an opening is
 * seen. Lists describe the scene at the last Collect, so every change to the scene is followed by
 * a new call before checking.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPointCloud.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

// The render list as the desktop renderer reads it, checked without a window.
class RenderPassesTest : public Testing::EngineFixture {
protected:
    // Gives each mesh a material of its own, so the alpha set here moves that mesh alone between
    // the opaque and the see-through list. Other tests may then swap or edit the material freely.
    MeshRenderer& Mesh(const std::string& name, glm::vec3 at, float alpha = 1.0f, int layer = 0) {
        GameObject& go = Make(name);
        go.GetTransform().SetPosition(at);
        go.SetLayer(layer);
        auto material = std::make_shared<Material>();
        material->SetMainColor(Color{1, 1, 1, alpha});
        return *go.AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.SetSharedMaterial(material); });
    }
    std::vector<std::string> Names(const std::vector<MeshRenderer*>& list) const {
        std::vector<std::string> out;
        for (const MeshRenderer* r : list) out.push_back(r->GetGameObject().Name());
        return out;
    }
    RenderPasses passes;
};

TEST_F(RenderPassesTest, MeshesJoinWhenEnabledAndLeaveWhenDisabledOrDestroyed) {
    MeshRenderer& a = Mesh("A", {0, 0, 1});
    MeshRenderer& b = Mesh("B", {0, 0, 2});
    GameObject& parent = Make("Parent");
    GameObject& child = Make("C", &parent.GetTransform());
    // Has no material assigned, and still has to be listed as opaque.
    child.AddComponent<MeshRenderer>();
    passes.Collect(nullptr, glm::vec3(0.0f));
    EXPECT_EQ(Names(passes.opaque), (std::vector<std::string>{"A", "B", "C"}));

    a.SetEnabled(false);
    parent.SetActive(false);  // an inactive parent hides its children's renderers too
    passes.Collect(nullptr, glm::vec3(0.0f));
    EXPECT_EQ(Names(passes.opaque), (std::vector<std::string>{"B"}));

    // The order of these calls sets the order expected below: A is enabled again before the parent
    // brings back C.
    a.SetEnabled(true);
    parent.SetActive(true);
    Destroy(b.GetGameObject());
    // Destroy is deferred, so a frame has to run before B is really gone.
    Frame();
    passes.Collect(nullptr, glm::vec3(0.0f));
    EXPECT_EQ(Names(passes.opaque), (std::vector<std::string>{"A", "C"})) << "in the order they were enabled";
}

TEST_F(RenderPassesTest, SeeThroughMeshesComeAfterTheOpaqueOnesFarthestFirst) {
    // Made in an order that is sorted neither way, so the lists below can come out right only by
    // sorting on distance.
    Mesh("Near", {0, 0, 1}, 0.5f);
    Mesh("Solid", {0, 0, 5});
    Mesh("Far", {0, 0, 9}, 0.2f);
    Mesh("Middle", {0, 0, 4}, 0.9f);
    passes.Collect(nullptr, glm::vec3(0.0f));
    EXPECT_EQ(Names(passes.opaque), (std::vector<std::string>{"Solid"}));
    // The distances from the origin are 9, 4 and 1. Blending needs the farther surface drawn
    // first, so that the nearer one mixes with it.
    EXPECT_EQ(Names(passes.seeThrough), (std::vector<std::string>{"Far", "Middle", "Near"}));
    // Seen from the other side the order turns round.
    passes.Collect(nullptr, glm::vec3(0, 0, 10));
    // From z = 10 the distances are 9 for Near, 6 for Middle and 1 for Far.
    EXPECT_EQ(Names(passes.seeThrough), (std::vector<std::string>{"Near", "Middle", "Far"}));
}

TEST_F(RenderPassesTest, AMaterialsColourDecidesHowItIsDrawn) {
    Material fresh;
    EXPECT_EQ(DrawColor(&fresh), ColorWhite) << "a colour never set draws white, not clear";
    EXPECT_EQ(DrawColor(nullptr), ColorWhite);
    Material ground;
    ground.SetColor("_BaseColor", Color{0.2f, 0.2f, 0.2f, 0.5f});
    ground.SetMainColor(Color{1, 0, 0, 1});  // the marker's colour, not the surface's
    // When both are set, the base colour wins over the main colour for the surface.
    EXPECT_EQ(SurfaceColor(&ground), (Color{0.2f, 0.2f, 0.2f, 0.5f}));
    MeshRenderer& r = Mesh("Ground", {0, 0, 0});
    r.SetSharedMaterial(std::make_shared<Material>(ground));
    // The base colour's alpha of 0.5 decides; going by the main colour, with alpha 1, would make
    // this mesh opaque.
    EXPECT_TRUE(IsSeeThrough(r));
    // A renderer without a material draws white and so counts as opaque; the null must not be
    // followed.
    r.SetSharedMaterial(nullptr);
    EXPECT_FALSE(IsSeeThrough(r));
}

TEST_F(RenderPassesTest, TheCamerasCullingMaskHidesLayersFromEveryPass) {
    Mesh("Shown", {0, 0, 1}, 1.0f, 0);
    Mesh("Hidden", {0, 0, 1}, 1.0f, 5);
    Mesh("HiddenGlass", {0, 0, 1}, 0.5f, 5);
    GameObject& line = Make("Line");
    line.SetLayer(5);
    line.AddComponent<LineRenderer>();
    GameObject& eye = Make("Camera");
    // Every bit is set except that of layer 5, so only that layer is hidden.
    Camera& camera = *eye.AddComponent<Camera>([](Camera& c) { c.cullingMask = ~(1 << 5); });
    passes.Collect(&camera, glm::vec3(0.0f));
    EXPECT_EQ(Names(passes.opaque), (std::vector<std::string>{"Shown"}));
    EXPECT_TRUE(passes.seeThrough.empty());
    EXPECT_TRUE(passes.lines.empty());
    passes.Collect(nullptr, glm::vec3(0.0f));
    // Shown and Hidden; HiddenGlass is visible as well but goes to the see-through list.
    EXPECT_EQ(passes.opaque.size(), 2u) << "without a camera every layer shows";
    EXPECT_EQ(passes.lines.size(), 1u);
}

TEST_F(RenderPassesTest, LinesTrailsParticlesAndLightsHaveTheirOwnPasses) {
    Make("Line").AddComponent<LineRenderer>();
    Make("Trail").AddComponent<TrailRenderer>();
    ParticleSystem& dust = *Make("Dust").AddComponent<ParticleSystem>([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 1.0f;
    });
    // Never emits, so it stays out of the list even after the other system has particles.
    Make("Idle").AddComponent<ParticleSystem>([](ParticleSystem& p) { p.main.playOnAwake = false; });
    // There have to be at least kMaxLights lights for the cap to be reached; raising that constant
    // above 6 means adding lights here.
    for (int i = 0; i < 6; ++i) Make("Light" + std::to_string(i)).AddComponent<Light>();
    passes.Collect(nullptr, glm::vec3(0.0f));
    EXPECT_EQ(passes.lines.size(), 1u);
    EXPECT_EQ(passes.trails.size(), 1u);
    EXPECT_TRUE(passes.particles.empty()) << "a system with no live particle draws nothing";
    EXPECT_EQ(passes.lights.size(), RenderPasses::kMaxLights);
    dust.Emit(3);
    passes.Collect(nullptr, glm::vec3(0.0f));
    ASSERT_EQ(passes.particles.size(), 1u);
    EXPECT_EQ(passes.particles.front(), &dust);
}

TEST_F(RenderPassesTest, FoundPlanesAndFeaturePointsJoinTheListWhileEnabledWhateverTheMask) {
    GameObject& trackables = Make("Trackables");
    // The corners fall on a unit grid: (0,0), (1,0), (0,1), (1,1). They do not run round the
    // outline, which is fine here because only their number matters: two are too few to draw and
    // three are enough.
    const auto plane = [&](const std::string& name, size_t corners) -> ARPlane& {
        return *Make(name, &trackables.GetTransform()).AddComponent<ARPlane>([&](ARPlane& p) {
            for (size_t i = 0; i < corners; ++i) p.boundary.push_back({float(i % 2), float(i / 2)});
        });
    };
    ARPlane& table = plane("Table", 4);
    plane("Sliver", 2);  // not yet a surface: nothing to draw
    ARPlane& floor = plane("Floor", 3);
    ARPointCloud& cloud = *Make("Points", &trackables.GetTransform()).AddComponent<ARPointCloud>();
    GameObject& eye = Make("Camera");
    // A mask of 0 hides every layer from the mesh passes, yet planes and points are still
    // expected, because their lists ignore the mask.
    Camera& camera = *eye.AddComponent<Camera>([](Camera& c) { c.cullingMask = 0; });
    passes.Collect(&camera, glm::vec3(0.0f));
    EXPECT_EQ(passes.planes, (std::vector<ARPlane*>{&table, &floor}));
    EXPECT_EQ(passes.pointClouds, (std::vector<ARPointCloud*>{&cloud}));

    table.SetEnabled(false);
    Destroy(floor.GetGameObject());
    Frame();
    passes.Collect(&camera, glm::vec3(0.0f));
    EXPECT_TRUE(passes.planes.empty()) << "a disabled plane and a destroyed one are not drawn";
    // Switching off the parent takes the cloud out, though the cloud itself was left enabled.
    trackables.SetActive(false);
    passes.Collect(&camera, glm::vec3(0.0f));
    EXPECT_TRUE(passes.pointClouds.empty());

    trackables.SetActive(true);
    table.SetEnabled(true);
    passes.Collect(nullptr, glm::vec3(0.0f));
    // Only the table returns: the floor was destroyed, and the sliver still has too few corners.
    EXPECT_EQ(passes.planes, (std::vector<ARPlane*>{&table}));
    EXPECT_EQ(passes.pointClouds, (std::vector<ARPointCloud*>{&cloud}));
}

// A doorway's opening marks where the environment behind it may show, seen from its face only;
// while no opening of their reference is drawn, the masked meshes show everywhere.
TEST_F(RenderPassesTest, OpeningsSeenFromTheirFaceMaskTheMeshesOfTheirReference) {
    MeshRenderer& opening = Mesh("Opening", {0, 1, 0});
    // The shader's name is what makes a mesh an opening; its reference number then ties it to the
    // meshes it masks.
    auto writer = std::make_shared<Material>(std::string(kStencilWriteShader));
    writer->SetInt("_StencilRef", 1);
    opening.SetSharedMaterial(writer);
    MeshRenderer& inside = Mesh("Inside", {0, 0, 5});
    inside.GetMaterial()->SetInt("_StencilRef", 1);
    MeshRenderer& other = Mesh("OtherRef", {0, 0, 6});
    other.GetMaterial()->SetInt("_StencilRef", 2);
    MeshRenderer& room = Mesh("Room", {0, 0, -3});
    MeshRenderer& bad = Mesh("OutOfRange", {0, 0, 7});
    // One past the highest reference allowed, so it has to be treated as no mask at all and the
    // mesh drawn as usual.
    bad.GetMaterial()->SetInt("_StencilRef", kMaxStencilRef + 1);

    // In front of the opening (a quad faces -z): it is drawn first, and not among the meshes.
    passes.Collect(nullptr, {0.0f, 1.4f, -2.0f});
    EXPECT_EQ(Names(passes.stencilWriters), (std::vector<std::string>{"Opening"}));
    // Room lies behind the eye at z = -3 and is listed too: nothing is dropped for being out of
    // view. The opaque meshes keep the order in which they were made.
    EXPECT_EQ(Names(passes.opaque), (std::vector<std::string>{"Inside", "OtherRef", "Room", "OutOfRange"}));
    // The answer depends on the openings found by the last Collect as well as on the mesh's own
    // material, so the same mesh gives 1 here and 0 further down.
    EXPECT_EQ(passes.MaskOf(inside), 1);
    EXPECT_EQ(passes.MaskOf(other), 0) << "no opening of its reference: drawn everywhere";
    EXPECT_EQ(passes.MaskOf(room), 0);
    EXPECT_EQ(passes.MaskOf(bad), 0);

    // From behind, the opening marks nothing and so masks nothing.
    passes.Collect(nullptr, {0.0f, 1.4f, 2.0f});
    EXPECT_TRUE(passes.stencilWriters.empty());
    EXPECT_EQ(passes.MaskOf(inside), 0);

    // Switched off (the viewer walked in), the environment shows all round.
    opening.GetGameObject().SetActive(false);
    // The eye is back at the first position, so the missing mask can come only from the
    // switched-off opening.
    passes.Collect(nullptr, {0.0f, 1.4f, -2.0f});
    EXPECT_TRUE(passes.stencilWriters.empty());
    EXPECT_EQ(passes.MaskOf(inside), 0);
}

}  // namespace
}  // namespace Rv
