/*
 * Builds the whole Mars overview scene in code: the planet with its cross-section, air shell, pins
 * and moons, the Earth, and one spot object per hotspot. The upper half holds the helpers for
 * meshes, materials, clips and poses and the tables that say where each spot turns the globe;
 * BuildMarsOverviewWorld then puts them together from the planets to the spots, since the spots'
 * listeners refer to the planets' animators and controllers. Globe meshes, pins and poses share
 * one latitude and longitude convention, set by GlobeDirection. The tables are read by spot index,
 * so their rows must keep the order of the spot types.
 */
#include "experiences/mars_overview/MarsOverviewWorld.h"

#include <cmath>
#include <string>
#include <utility>

#include "ar/helpers/TransformUtilities.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "experiences/mars_overview/MarsOverviewListeners.h"
#include "experiences/mars_overview/MarsOverviewSpotAnimator.h"
#include "experiences/mars_overview/MarsOverviewSpots.h"
#include "experiences/mars_overview/PlanetController.h"
#include "experiences/mars_overview/TransformAnimator.h"
#include "input/TouchRotation.h"

namespace Tenvar {

namespace {

using V3 = glm::vec3;
constexpr float kPi = 3.14159265358979f;

// The planet sits on the table, in content units.
constexpr V3 kMarsHome{0.0f, 0.5f, 0.0f};
const V3 kViewer = MarsOverviewWorld::Viewer();

std::shared_ptr<Rv::Material> Lit(const char* name, const Rv::Color& color) {
    auto m = std::make_shared<Rv::Material>("Standard");
    m->name = name;
    m->SetMainColor(color);
    return m;
}

Rv::GameObject& Node(const std::string& name, Rv::Transform& parent, V3 position = V3(0.0f)) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition(position);
    return go;
}

/// A shape that only shows (its collider is removed).
Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::Transform& parent, V3 position, V3 scale,
                      const std::shared_ptr<Rv::Material>& material) {
    Rv::GameObject& go = Rv::CreatePrimitive(type, &parent);
    go.SetName(name);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalScale(scale);
    if (auto* renderer = go.GetComponent<Rv::Renderer>()) renderer->SetSharedMaterial(material);
    // DestroyImmediate removes the collider during the build instead of leaving it until the end
    // of the frame.
    if (auto* collider = go.GetComponent<Rv::Collider>()) Rv::DestroyImmediate(*collider);
    return go;
}

Rv::GameObject& MeshObject(const std::string& name, Rv::Transform& parent, Rv::Mesh mesh,
                           const std::shared_ptr<Rv::Material>& material) {
    Rv::GameObject& go = Node(name, parent);
    auto shared = std::make_shared<Rv::Mesh>(std::move(mesh));
    go.AddComponent<Rv::MeshFilter>([&](Rv::MeshFilter& f) { f.SetMesh(shared); });
    go.AddComponent<Rv::MeshRenderer>([&](Rv::MeshRenderer& r) { r.SetSharedMaterial(material); });
    return go;
}

/// Half of the unit globe (diameter 1), the +z half or the front (-z) one: its dome, keeping the
/// globe's map coordinates, or its flat face on z = 0, mapping the picture's square.
Rv::Mesh HalfGlobe(int slices, int stacks, bool frontHalf, bool face) {
    Rv::Mesh m(face ? "HalfGlobeFace" : "HalfGlobeDome");
    const float r = 0.5f;
    const float side = frontHalf ? -1.0f : 1.0f;
    // The dome loops are skipped for a face, so slices and stacks have no effect on it. With 48
    // slices and 32 stacks a dome has 33 rows of 49 vertices, as both end columns and both pole
    // rows are kept.
    for (int i = 0; i <= stacks && !face; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(stacks);
        const float theta = v * kPi;
        for (int j = 0; j <= slices; ++j) {
            // Longitudes of the +z (or -z) half only: phi in 0..pi (or pi..2 pi).
            const float u = (static_cast<float>(j) / static_cast<float>(slices)) * 0.5f + (frontHalf ? 0.5f : 0.0f);
            // The angle follows the whole globe's map coordinate, so both halves can use the full
            // Mars picture. In the middle column, j = 24 of 48, the back half has u = 0.25 and phi
            // = 90 degrees, which points to +z; the front half has u = 0.75 and 270 degrees, which
            // points to -z.
            const float phi = u * 2.0f * kPi;
            // The minus on the cosine starts the rows at the south pole: v = 0 gives y = -1 and v
            // = 1 gives y = +1.
            const V3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back(n * r);
            m.normals.push_back(n);
            m.uv.emplace_back(u, v);
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks && !face; ++i)
        for (int j = 0; j < slices; ++j) {
            // a is a vertex and b the one above it in the next row. With 48 slices a row holds 49
            // vertices, so i = 1, j = 2 gives a = 51 and b = 100. In the two pole rows one
            // triangle of each pair shrinks to practically nothing, because a pole row's vertices
            // share one point.
            const int a = i * row + j, b = a + row;
            m.triangles.insert(m.triangles.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    if (!face) {
        m.RecalculateBounds();
        return m;
    }
    // The flat face: a fan round the centre, facing away from the dome.
    const int centre = static_cast<int>(m.vertices.size());
    m.vertices.emplace_back(0.0f);
    // The dome lies on the side of +side, so the cut looks the other way: the back half's face has
    // the normal -z and the front half's +z.
    m.normals.emplace_back(0.0f, 0.0f, -side);
    m.uv.emplace_back(0.5f, 0.5f);
    const int rim = 64;
    // The loop runs to rim inclusive, giving 65 points for 64 segments; the last repeats the first
    // position, so the last triangle can use a + 1 without wrapping round.
    for (int k = 0; k <= rim; ++k) {
        const float a = static_cast<float>(k) / static_cast<float>(rim) * 2.0f * kPi;
        m.vertices.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
        m.normals.emplace_back(0.0f, 0.0f, -side);
        m.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (int k = 0; k < rim; ++k) {
        const int a = centre + 1 + k, b = a + 1;
        // Clockwise seen from the side the face looks to.
        if (frontHalf)
            m.triangles.insert(m.triangles.end(), {centre, a, b});
        else
            m.triangles.insert(m.triangles.end(), {centre, b, a});
    }
    m.RecalculateBounds();
    return m;
}

/// The cross-section's states: "Closed" (a whole globe), "Open" (the front half slides aside
/// and the cut face shows) and "Closing" back; the triggers "Open" and "Close" switch them.
std::shared_ptr<const Rv::AnimatorController> CrossSectionMachine() {
    using Curve = Rv::AnimationCurve;
    auto closed = std::make_shared<Rv::AnimationClip>("Closed", Rv::WrapMode::Loop);
    // The path "Front" must match the name of the node that BuildMarsOverviewWorld puts under the
    // animated object. The constant curves hold that node at zero, where the two halves form a
    // full globe.
    closed->SetCurve("Front", "localPosition.x", Curve::Constant(0.0f, 1.0f, 0.0f));
    closed->SetCurve("Front", "localPosition.z", Curve::Constant(0.0f, 1.0f, 0.0f));
    auto open = std::make_shared<Rv::AnimationClip>("Open", Rv::WrapMode::ClampForever);
    // The front half moves 1.15 sideways, more than the globe's diameter of 1, and 0.3 along -z
    // within 1.2 seconds; the clamp then holds it there.
    open->SetCurve("Front", "localPosition.x", Curve::EaseInOut(0.0f, 0.0f, 1.2f, 1.15f));
    open->SetCurve("Front", "localPosition.z", Curve::EaseInOut(0.0f, 0.0f, 1.2f, -0.3f));
    auto closing = std::make_shared<Rv::AnimationClip>("Closing", Rv::WrapMode::ClampForever);
    // Starts from the values on which "Open" ends, so a finished opening closes without a jump. If
    // one end value changes, the other must follow.
    closing->SetCurve("Front", "localPosition.x", Curve::EaseInOut(0.0f, 1.15f, 0.8f, 0.0f));
    closing->SetCurve("Front", "localPosition.z", Curve::EaseInOut(0.0f, -0.3f, 0.8f, 0.0f));

    auto controller = std::make_shared<Rv::AnimatorController>("CrossSection");
    controller->parameters = {{"Open", Rv::AnimatorControllerParameterType::Trigger},
                              {"Close", Rv::AnimatorControllerParameterType::Trigger}};
    Rv::AnimatorControllerLayer layer;
    layer.states.push_back({"Closed", closed, 1.0f, {{"Open", {{Rv::AnimatorConditionMode::If, "Open"}}}}});
    layer.states.push_back({"Open", open, 1.0f, {{"Closing", {{Rv::AnimatorConditionMode::If, "Close"}}}}});
    // "Closing" needs no way back to "Closed": its clamped last frame is the same pose, and from
    // there the "Open" trigger starts the opening again.
    layer.states.push_back({"Closing", closing, 1.0f, {{"Open", {{Rv::AnimatorConditionMode::If, "Open"}}}}});
    layer.defaultState = "Closed";
    controller->layers.push_back(std::move(layer));
    return controller;
}

// Each picture is wrapped once here and may be shared by several materials: the Mars map serves
// both the full globe and the cross-section's shell. The pictures are read on first use, by
// ContentTexture.
struct Textures {
    std::shared_ptr<Rv::Texture2D> mars = ContentTexture("Textures/MarsOverview/Mars.png", 1024, 512);
    std::shared_ptr<Rv::Texture2D> earth = ContentTexture("Textures/MarsOverview/Earth.png", 1024, 512);
    std::shared_ptr<Rv::Texture2D> cut = ContentTexture("Textures/MarsOverview/CrossSection.png", 512, 512);
};

// The region completes the file name: "Poles" gives Textures/MarsOverview/MarsPoles.png.
std::shared_ptr<Rv::Texture2D> Highlight(const char* region) {
    return ContentTexture(std::string("Textures/MarsOverview/Mars") + region + ".png", 1024, 512);
}

/// The planet's pose for one hotspot: an empty object the spot's animator reads.
Rv::Transform& Pose(const std::string& name, Rv::Transform& parent, V3 position, const glm::quat& rotation) {
    Rv::GameObject& go = Node(name, parent, position);
    go.GetTransform().SetLocalRotation(rotation);
    return go.GetTransform();
}

// One row of the spot table. Latitude and longitude, in degrees, name the point of the globe that
// is turned to the viewer; scale applies to the planet's whole object, so pins, air and moons grow
// or shrink with it.
struct SpotPlan {
    V3 position = kMarsHome;
    float latitude = 0.0f;
    float longitude = 0.0f;
    float scale = 1.0f;
};

// Each hotspot turns the globe so that what it is about faces the viewer.
const std::array<SpotPlan, kMarsOverviewSpotCount>& SpotPlans() {
    // Row i serves the spot at index i. The cross-section's 0, 90 turns the globe's local -z to
    // the viewer, which is where the back half's cut face looks. The moons row shrinks the planet
    // to 0.42, which brings Deimos from 3.46 to about 1.45 units from the centre of Mars. A row
    // too many does not compile, but a row too few would silently leave a default one at the end.
    static const std::array<SpotPlan, kMarsOverviewSpotCount> plans{{
        {kMarsHome, 12.0f, -40.0f, 1.0f},                   // in numbers
        {V3(-0.72f, 0.5f, 0.5f), 10.0f, -20.0f, 1.0f},      // versus Earth: Mars moves aside
        {kMarsHome, 0.0f, 90.0f, 1.0f},                     // cross-section: the cut towards the viewer
        {kMarsHome, 20.0f, 60.0f, 1.0f},                    // atmosphere
        {kMarsHome, 62.0f, -30.0f, 1.15f},                  // poles: the north cap tipped forward
        {kMarsHome, 10.3f, -25.4f, 1.35f},                  // Ares Vallis
        {kMarsHome, 18.65f, -133.8f, 1.35f},                // Olympus Mons
        {kMarsHome, -13.9f, -59.2f, 1.35f},                 // Valles Marineris
        {V3(0.0f, 0.6f, 0.3f), 40.0f, 0.0f, 0.42f},         // moons: small Mars, the orbits opened up
        {kMarsHome, 15.0f, -30.0f, 1.1f},                   // landing sites
        {kMarsHome, 45.0f, -30.0f, 1.1f},                   // water: the northern lowlands
    }};
    return plans;
}

}  // namespace

// South latitudes and west longitudes are negative, in degrees, as GlobeDirection expects. The two
// integers of each row run from 21 to 32 without a repeat, a range that
// MarsOverviewSpotDescriptions does not use. The list is a static local, so references to it stay
// valid for the rest of the program.
const std::vector<MarsLandingSite>& MarsLandingSites() {
    static const std::vector<MarsLandingSite> sites{
        {"Viking 1", 22.27f, -47.95f, 21, 22},   {"Pathfinder", 19.13f, -33.22f, 23, 24},
        {"Opportunity", -1.95f, -5.53f, 25, 26}, {"Perseverance", 18.44f, 77.45f, 27, 28},
        {"Curiosity", -4.59f, 137.44f, 29, 30},  {"Spirit", -14.57f, 175.47f, 31, 32},
    };
    return sites;
}

// Entry i belongs to the spot at index i. The empty lists at 8 and 9 are the moons and the landing
// sites; they must stay, or the water texts would move to another spot.
const std::array<std::vector<int>, kMarsOverviewSpotCount>& MarsOverviewSpotDescriptions() {
    static const std::array<std::vector<int>, kMarsOverviewSpotCount> ids{{
        {1, 2, 3, 4, 5}, {6, 7}, {8, 9, 10}, {11, 12}, {13}, {14}, {15}, {16}, {}, {}, {33, 34},
    }};
    return ids;
}

// Gives the unit vector from the globe's centre to a place, with the same angles as HalfGlobe's
// vertices, so that it meets the same point of the map picture. Latitude 0, longitude 0 gives phi
// = 180 degrees and the direction -x; latitude 90 gives +y. Longitudes from -180 to 180 cover phi
// from 0 to 360 degrees, that is the picture from left to right.
glm::vec3 GlobeDirection(float latitude, float longitude) noexcept {
    const float theta = glm::radians(latitude + 90.0f);  // from the south pole up, as the sphere's rows
    const float phi = glm::radians(longitude + 180.0f);
    return {std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// Gives the rotation that turns a place on the globe to the viewer, in two steps. A single direct
// turn could also roll the globe and leave its axis leaning to one side.
glm::quat GlobeFacing(float latitude, float longitude, const glm::vec3& viewer) noexcept {
    const V3 d = GlobeDirection(latitude, longitude);
    // First about the axis (the poles stay up), then tipped about the horizontal.
    const V3 flatD = glm::normalize(V3(d.x, 0.0f, d.z) + V3(1e-6f, 0.0f, 0.0f));
    // The small x offset, here and in flatD, covers a direction that points straight up or down:
    // its flat part has no length, and normalizing that would give no usable numbers.
    const V3 flatV = glm::normalize(V3(viewer.x, 0.0f, viewer.z) + V3(1e-6f, 0.0f, 0.0f));
    const glm::quat yaw = Rv::FromToRotation(flatD, flatV);
    // After the yaw the place and the viewer lie in the same vertical plane, so this turn has a
    // horizontal axis and only tips a pole towards or away from the viewer.
    const glm::quat tip = Rv::FromToRotation(yaw * d, viewer);
    // Quaternion products apply from right to left, so the yaw comes first; the normalize removes
    // rounding error from the product.
    return glm::normalize(tip * yaw);
}

// Returns a texture of the given size before any file is read. The painter runs later, after this
// call has returned, so it owns its copy of the path.
std::shared_ptr<Rv::Texture2D> ContentTexture(std::string path, int width, int height) {
    return Rv::Texture2D::PaintedOnFirstUse(width, height, [path = std::move(path)](Rv::Texture2D& t) {
        const Rv::TextResult file = Rv::Resources::Load(path, Rv::ContentKind::Image);
        const std::string empty;
        // The fallback string gives the reference something to bind to when there is no file, as
        // file.text may not be dereferenced then.
        const std::string& data = file ? *file.text : empty;
        if (!file || !t.LoadImage({reinterpret_cast<const uint8_t*>(data.data()), data.size()})) {
            Rv::Debug::LogWarning("[MarsOverviewWorld] cannot read " + path);
            // A missing or unreadable picture becomes plain white, so the object is still drawn,
            // in its material's own colour.
            t.Fill(Rv::ColorWhite);
        }
    });
}

// Creates the scene below the given stage and returns handles to the parts that others need. Parts
// are made before the controllers and listeners that refer to them, and the planet controllers
// before the spots. Calling it twice on one stage would add a second set of objects.
MarsOverviewWorld BuildMarsOverviewWorld(Rv::GameObject& stage) {
    MarsOverviewWorld world;
    Textures tex;
    Rv::Transform& root = stage.GetTransform();

    // Mars: the planet's object turns and scales; below it the static globe, the cross-section,
    // the atmosphere, the landing-site pins and the moons.
    Rv::GameObject& marsObject = Node("Mars", root, kMarsHome);
    // This rotation, like the home position, matches the first row of the spot table, so the first
    // spot finds the planet already in its pose unless a swipe has turned it.
    marsObject.GetTransform().SetLocalRotation(GlobeFacing(12.0f, -40.0f, kViewer));
    // A swipe turns the globe between the glides.
    marsObject.AddComponent<TouchRotation>([](TouchRotation& t) { t._enableOnAwake = true; });
    auto* marsAnimator = marsObject.AddComponent<TransformAnimator>();
    world.marsMaterial = Lit("MarsSurface", Rv::ColorWhite);
    world.marsMaterial->SetMainTexture(tex.mars);
    Rv::GameObject& marsStatic = Piece(Rv::PrimitiveType::Sphere, "MarsGlobe", marsObject.GetTransform(), V3(0.0f),
                                       V3(MarsOverviewWorld::kMarsDiameter), world.marsMaterial);

    Rv::GameObject& cross = Node("MarsCrossSection", marsObject.GetTransform());
    auto cutMaterial = std::make_shared<Rv::Material>("Unlit/Texture");
    cutMaterial->name = "MarsInterior";
    cutMaterial->SetMainTexture(tex.cut);
    // The shell has its own material with the same map. The highlight listeners are given
    // marsMaterial, so what they change there does not reach the cross-section.
    auto shellMaterial = Lit("MarsCrossSectionSurface", Rv::ColorWhite);
    shellMaterial->SetMainTexture(tex.mars);
    // The back half keeps its cut face towards the viewer; the front half slides off it.
    MeshObject("Back", cross.GetTransform(), HalfGlobe(48, 32, false, false), shellMaterial);
    MeshObject("BackFace", cross.GetTransform(), HalfGlobe(48, 32, false, true), cutMaterial);
    // An empty node carries the front dome and its face, so the clips move both as one piece. Its
    // name is the path used in CrossSectionMachine.
    Rv::GameObject& front = Node("Front", cross.GetTransform());
    MeshObject("FrontDome", front.GetTransform(), HalfGlobe(48, 32, true, false), shellMaterial);
    MeshObject("FrontFace", front.GetTransform(), HalfGlobe(48, 32, true, true), cutMaterial);
    auto* crossAnimator = cross.AddComponent<Rv::Animator>([](Rv::Animator& a) { a.SetController(CrossSectionMachine()); });
    // The halves share their centre with the static globe, so the cross-section starts switched
    // off.
    cross.SetActive(false);

    // At a diameter of 1.09 the shell stands 0.045 above the surface of a globe of diameter 1, and
    // its alpha of 0.28 lets the ground show through.
    Rv::GameObject& atmosphere = Piece(Rv::PrimitiveType::Sphere, "MarsAtmosphere", marsObject.GetTransform(), V3(0.0f),
                                       V3(1.09f), Lit("MarsAir", {0.95f, 0.62f, 0.45f, 0.28f}));

    Rv::GameObject& sites = Node("LandingSites", marsObject.GetTransform());
    auto pinMaterial = Lit("LandingSitePin", {0.3f, 0.87f, 0.51f, 1.0f});
    for (const MarsLandingSite& site : MarsLandingSites()) {
        const V3 dir = GlobeDirection(site.latitude, site.longitude);
        // A pin's origin sits at radius 0.5, the surface of a globe of diameter 1. Its local up is
        // then turned along the same direction, so stem and head are placed by height alone: the
        // head's centre ends 0.59 from the centre of Mars.
        Rv::GameObject& pin = Node(std::string("Site") + std::string(site.mission), sites.GetTransform(), dir * 0.5f);
        pin.GetTransform().SetLocalRotation(Rv::FromToRotation(Rv::Vector3Up, dir));
        Piece(Rv::PrimitiveType::Cylinder, "Stem", pin.GetTransform(), V3(0.0f, 0.04f, 0.0f), V3(0.012f, 0.04f, 0.012f),
              pinMaterial);
        Piece(Rv::PrimitiveType::Sphere, "Head", pin.GetTransform(), V3(0.0f, 0.09f, 0.0f), V3(0.045f), pinMaterial);
    }

    // The moons at their true distances (Phobos 2.77 Mars radii, Deimos 6.92), much enlarged
    // so they can be seen, each turning round Mars.
    Rv::GameObject& moons = Node("Moons", marsObject.GetTransform());
    auto* moonsAnimator = moons.AddComponent<TransformAnimator>();
    auto moonMaterial = Lit("MoonRock", {0.45f, 0.4f, 0.36f, 1.0f});
    const std::pair<const char*, std::pair<float, float>> moonPlans[] = {{"Phobos", {1.385f, 0.28f}},
                                                                         {"Deimos", {3.46f, 0.2f}}};
    // Phobos gets 24; the factor at the end of the loop then gives Deimos 24 * 0.45 = 10.8, so the
    // outer moon turns more slowly.
    float speed = 24.0f;
    for (const auto& [name, plan] : moonPlans) {
        // The orbit node stays at the centre of Mars and turns, carrying the moon that is offset
        // along its x axis.
        Rv::GameObject& orbit = Node(std::string(name) + "Orbit", moons.GetTransform());
        // The speed is captured by value, because the variable changes before the next moon is
        // made.
        orbit.AddComponent<LocalRotate>([speed](LocalRotate& r) { r._speed = speed; });
        Rv::GameObject& moon = Piece(Rv::PrimitiveType::Sphere, name, orbit.GetTransform(), V3(plan.first, 0.0f, 0.0f),
                                     V3(plan.second * 1.3f, plan.second, plan.second * 0.9f), moonMaterial);
        (void)moon;
        speed *= 0.45f;
    }

    // The controller gets the parts made above. The Earth's controller below sets just an animator
    // and a static model and keeps the defaults for the rest.
    auto* mars = marsObject.AddComponent<PlanetController>([&](PlanetController& p) {
        p._transformAnimator = marsAnimator;
        p._moonsAnchor = &moons;
        p._animator = crossAnimator;
        p._staticModel = &marsStatic;
        p._animatorModel = &cross;
        p._landingSites = &sites;
        p._atmosphere = &atmosphere;
    });
    world.mars = mars;

    // The Earth, shown beside Mars for the size comparison.
    Rv::GameObject& earthObject = Node("Earth", root, V3(0.72f, 0.94f, 0.8f));
    earthObject.GetTransform().SetLocalRotation(GlobeFacing(15.0f, 15.0f, kViewer));
    auto* earthAnimator = earthObject.AddComponent<TransformAnimator>();
    auto earthMaterial = Lit("EarthSurface", Rv::ColorWhite);
    earthMaterial->SetMainTexture(tex.earth);
    Rv::GameObject& earthGlobe =
        Piece(Rv::PrimitiveType::Sphere, "EarthGlobe", earthObject.GetTransform(), V3(0.0f), V3(1.0f), earthMaterial);
    // The spin sits on the globe below the Earth's object, so it adds to the rotation of the
    // parent and does not overwrite it.
    earthGlobe.AddComponent<LocalRotate>([](LocalRotate& r) { r._speed = 8.0f; });
    world.earth = earthObject.AddComponent<PlanetController>([&](PlanetController& p) {
        p._transformAnimator = earthAnimator;
        p._staticModel = &earthGlobe;
    });
    // Zero is also the start scale of the versus-Earth listener, so the Earth grows from nothing
    // when that spot fades in.
    earthObject.GetTransform().SetLocalScale(V3(0.0f));
    earthObject.SetActive(false);

    // The poses and the spots.
    Rv::GameObject& poses = Node("SpotPoses", root);
    Rv::GameObject& spotsObject = Node("MarsOverviewSpots", root);
    std::vector<Rv::Ref<MarsOverviewSpot>> spotList;
    for (int i = 0; i < kMarsOverviewSpotCount; ++i) {
        const MarsOverviewSpotType type = MarsOverviewSpotTypeAt(i);
        const SpotPlan& plan = SpotPlans()[static_cast<size_t>(i)];
        const std::string name(EnumName(type));
        Rv::Transform& pose = Pose("Pose_" + name, poses.GetTransform(), plan.position,
                                   GlobeFacing(plan.latitude, plan.longitude, kViewer));
        Rv::GameObject& spotObject = Node("Spot_" + name, spotsObject.GetTransform());
        // The animator and the listeners added below must share this object, because FadeIn
        // searches its own object for listeners. One pose gives both the position and the
        // rotation.
        auto* animator = spotObject.AddComponent<MarsOverviewSpotAnimator>([&](MarsOverviewSpotAnimator& a) {
            a._marsTargetPosition = TransformRef(&pose);
            a._marsTargetRotation = TransformRef(&pose);
            a._marsTargetScale = plan.scale;
            a._fadeInDuration = 2.0f;
        });
        // Adds a listener that pairs the region's picture with the planet's surface material, and
        // keeps it in world.highlights. It captures this turn's spotObject by reference, so it
        // must not be used after the loop step ends.
        auto highlight = [&](const char* region) {
            world.highlights.emplace_back(spotObject.AddComponent<MarsOverviewHighlightListener>(
                [&](MarsOverviewHighlightListener& h) {
                    h._marsMaterial = world.marsMaterial;
                    h._albedoTexture = Highlight(region);
                }));
        };
        switch (type) {
            case MarsOverviewSpotType::VS_EARTH: {
                // The pose repeats the position at which the Earth was built, so the fade changes
                // its size and not its place. The two must be edited together.
                Rv::Transform& earthPose = Pose("Pose_EARTH", poses.GetTransform(), V3(0.72f, 0.94f, 0.8f),
                                                GlobeFacing(15.0f, 15.0f, kViewer));
                spotObject.AddComponent<MarsOverviewTransformAnimatorListener>([&](MarsOverviewTransformAnimatorListener& l) {
                    l._transformAnimator = earthAnimator;
                    l._targetPosition = TransformRef(&earthPose);
                    l._startScale = 0.0f;
                    l._targetScale = MarsOverviewWorld::kEarthDiameter;
                    l._fadeInDuration = 2.0f;
                    l._disableAnimatorOnFadeOutComplete = true;
                });
                break;
            }
            case MarsOverviewSpotType::CROSS_SECTION:
                spotObject.AddComponent<MarsOverviewPlanetAnimatorTriggerListener>(
                    [&](MarsOverviewPlanetAnimatorTriggerListener& l) {
                        l._targetPlanet = mars;
                        // Both names must match the parameters declared in CrossSectionMachine.
                        l._fadeInTriggerName = "Open";
                        l._fadeOutTriggerName = "Close";
                    });
                break;
            case MarsOverviewSpotType::ATMOSPHERE:
                spotObject.AddComponent<MarsOverviewAtmosphereListener>(
                    [&](MarsOverviewAtmosphereListener& l) { l._targetPlanet = mars; });
                break;
            case MarsOverviewSpotType::POLES: highlight("Poles"); break;
            case MarsOverviewSpotType::ARES_VALLIS: highlight("AresVallis"); break;
            case MarsOverviewSpotType::OLYMPUS_MONS: highlight("OlympusMons"); break;
            case MarsOverviewSpotType::VALLES_MARINERIS: highlight("VallesMarineris"); break;
            case MarsOverviewSpotType::WATER_ON_MARS: highlight("Water"); break;
            case MarsOverviewSpotType::MOONS: {
                // This listener scales the moons' anchor from 0 to 1 on its own animator, while
                // the spot's animator shrinks the planet above it; the moons' final size is the
                // product of both.
                spotObject.AddComponent<MarsOverviewTransformAnimatorListener>([&](MarsOverviewTransformAnimatorListener& l) {
                    l._transformAnimator = moonsAnimator;
                    l._startScale = 0.0f;
                    l._targetScale = 1.0f;
                    l._fadeInDuration = 1.5f;
                    l._disableAnimatorOnFadeOutComplete = true;
                });
                world.moons = spotObject.AddComponent<MarsOverviewMoonsListener>();
                break;
            }
            case MarsOverviewSpotType::LANDING_SITES:
                world.landingSites = spotObject.AddComponent<MarsOverviewLandingSitesListener>(
                    [&](MarsOverviewLandingSitesListener& l) { l._targetPlanet = mars; });
                break;
            // The first spot, IN_NUMBERS, ends here: it moves the planet and has no effect
            // listener.
            default: break;
        }
        auto* spot = spotObject.AddComponent<MarsOverviewSpot>([&](MarsOverviewSpot& s) { s._animator = animator; });
        // The same index i picks the type, the plan and this slot, so world.spot and the list
        // given to MarsOverviewSpots agree.
        world.spot[static_cast<size_t>(i)] = spot;
        spotList.emplace_back(spot);
    }
    // Added after the loop, when the list is complete; its order is the one ShowSpot counts in.
    world.spots = spotsObject.AddComponent<MarsOverviewSpots>([&](MarsOverviewSpots& s) { s._spots = spotList; });
    return world;
}

}  // namespace Tenvar
