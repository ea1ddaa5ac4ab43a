/*
 * Builds the head, the panorama sphere with its rotator and view, and the camera's effect view.
 * Each effect gets its material here, the ID and name by which the selector finds it, and a
 * reference back to the view that applies it. Nothing is switched on: the effects wait in their
 * views' lists until they are activated.
 */
#include "experiences/face_filters/FaceFiltersWorld.h"

#include <memory>
#include <string>

#include "ar/helpers/CameraEffects.h"
#include "engine/ar/ARFace.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "experiences/model_scenes/ModelShapes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"
#include "experiences/face_filters/FaceFilterCameraView.h"
#include "experiences/face_filters/PanoramaRotator.h"
#include "experiences/face_filters/PanoramaView.h"

namespace Tenvar {
namespace {

using Shared = std::shared_ptr<Rv::Material>;
using Shapes::Colour;
using Shapes::Piece;



/// A picture of the content folder, read the first time it is drawn (never in a headless run).
std::shared_ptr<Rv::Texture2D> ContentPicture(std::string path, int width, int height) {
    // The path is moved into the callback because the callback runs later, when the parameter is
    // gone. A failed read and a picture that can't be decoded both end in the same warning.
    return Rv::Texture2D::PaintedOnFirstUse(width, height, [path = std::move(path)](Rv::Texture2D& texture) {
        const Rv::TextResult read = Rv::Resources::Load(path, Rv::ContentKind::Image);
        const auto* data = read ? reinterpret_cast<const uint8_t*>(read.text->data()) : nullptr;
        if (!data || !texture.LoadImage(std::span(data, read.text->size())))
            Rv::Debug::LogWarning(Rv::Str("[FaceFilters] cannot load the panorama '", path, "'"));
    });
}

Shared Panorama(const char* name) {
    auto m = std::make_shared<Rv::Material>("Unlit/Texture");
    m->name = Rv::Str("Panorama", name);
    // "Mars" gives "Textures/FaceFilters/PanoramaMars.png". The material is unlit, so the scene's
    // lights don't shade the picture.
    m->SetMainTexture(ContentPicture(Rv::Str(kPanoramaFolder, "Panorama", name, ".png"), 1024, 512));
    return m;
}

// Leaves the effect's view reference empty; AddFaceFilterCameraView fills it in, and until then
// Activate does nothing.
std::shared_ptr<CameraPostprocessFaceEffect> CameraEffect(const char* name, int id, const char* shader) {
    auto e = std::make_shared<CameraPostprocessFaceEffect>();
    e->Name = name;
    e->ID = id;
    e->Material = std::make_shared<Rv::Material>(shader);
    e->Material->name = name;
    return e;
}

/// A head facing +z (towards the camera that sees it), with a helmet shell behind it and its
/// gold visor raised over the forehead.
void BuildHead(Rv::GameObject& face) {
    const Shared skin = Colour("Skin", {0.93f, 0.74f, 0.6f, 1.0f});
    const Shared white = Colour("EyeWhite", {0.97f, 0.97f, 0.97f, 1.0f});
    const Shared dark = Colour("Pupil", {0.1f, 0.08f, 0.07f, 1.0f});
    const Shared hair = Colour("Hair", {0.3f, 0.2f, 0.12f, 1.0f});
    const Shared lips = Colour("Lips", {0.75f, 0.35f, 0.35f, 1.0f});
    const Shared shirt = Colour("Shirt", {0.2f, 0.3f, 0.55f, 1.0f});
    const Shared helmet = Colour("Helmet", {0.95f, 0.95f, 0.93f, 1.0f});
    const Shared visor = Colour("Visor", {0.85f, 0.65f, 0.2f, 1.0f});
    const Shared patch = Colour("Patch", {0.8f, 0.2f, 0.15f, 1.0f});
    // Positions are offsets from the face's origin and sizes are full extents. The head is 0.17
    // deep, so its front is at z = 0.085, which is where the nose is centred.
    Piece(Rv::PrimitiveType::Sphere, "Head", face, {0.0f, 0.0f, 0.0f}, {0.15f, 0.21f, 0.17f}, skin);
    // Moved up and back: its top, 0.125, rises over the head's 0.105, while its front, 0.06, stays
    // behind the head's 0.085 and leaves the face clear.
    Piece(Rv::PrimitiveType::Sphere, "Hair", face, {0.0f, 0.05f, -0.02f}, {0.155f, 0.15f, 0.16f}, hair);
    // The step of 2 gives just -1 and 1, which mirror x and keep the names apart ("Eye-1" and
    // "Eye1").
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.035f * static_cast<float>(side);
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Eye", side), face, {x, 0.02f, 0.068f}, {0.03f, 0.02f, 0.015f}, white);
        // Its front, 0.076 + 0.003 = 0.079, stands just ahead of the eye white's 0.0755; set
        // further back it would vanish inside the white.
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Pupil", side), face, {x, 0.02f, 0.076f}, {0.012f, 0.012f, 0.006f}, dark);
        Piece(Rv::PrimitiveType::Cube, Rv::Str("Brow", side), face, {x, 0.045f, 0.07f}, {0.035f, 0.006f, 0.006f}, hair);
        Piece(Rv::PrimitiveType::Sphere, Rv::Str("Ear", side), face, {0.077f * side, 0.0f, 0.0f}, {0.02f, 0.045f, 0.03f}, skin);
    }
    Piece(Rv::PrimitiveType::Sphere, "Nose", face, {0.0f, -0.005f, 0.085f}, {0.022f, 0.035f, 0.025f}, skin);
    Piece(Rv::PrimitiveType::Cube, "Mouth", face, {0.0f, -0.05f, 0.074f}, {0.04f, 0.008f, 0.006f}, lips);
    Piece(Rv::PrimitiveType::Capsule, "Neck", face, {0.0f, -0.13f, -0.01f}, {0.07f, 0.05f, 0.07f}, skin);
    // A capsule stands along y, so the quarter turn about z lays it across the body and its y size
    // becomes the width of the shoulders.
    Piece(Rv::PrimitiveType::Capsule, "Shoulders", face, {0.0f, -0.25f, -0.02f}, {0.14f, 0.2f, 0.14f}, shirt)
        .GetTransform()
        .SetLocalRotation(Rv::Euler(0.0f, 0.0f, 90.0f));
    // The helmet: a shell round the back of the head, the visor up over the forehead.
    Piece(Rv::PrimitiveType::Sphere, "HelmetShell", face, {0.0f, 0.01f, -0.05f}, {0.25f, 0.29f, 0.22f}, helmet);
    // The lower edge is at 0.095 - 0.035 = 0.06, above the brows' top of 0.048, so the eyes stay
    // uncovered.
    Piece(Rv::PrimitiveType::Sphere, "HelmetVisor", face, {0.0f, 0.095f, 0.035f}, {0.2f, 0.07f, 0.14f}, visor);
    Piece(Rv::PrimitiveType::Cube, "HelmetPatch", face, {0.11f, 0.03f, 0.0f}, {0.01f, 0.03f, 0.04f}, patch);
}

}  // namespace

FaceFiltersWorld BuildFaceFiltersWorld(Rv::GameObject& root) {
    FaceFiltersWorld out;
    Rv::GameObject& face = Rv::GameObject::Create("Face", &root.GetTransform());
    face.AddComponent<Rv::ARFace>();
    BuildHead(face);
    out.face = &face;

    // The panorama: a large sphere round the device's start point, seen from inside. Dragging
    // turns the sphere about its own y axis and its parent about the parent's x axis.
    Rv::GameObject& turn = Rv::GameObject::Create("PanoramaRoot", &root.GetTransform());
    turn.GetTransform().SetLocalPosition({0.0f, 1.4f, 0.0f});
    // Made without a material, as each panorama effect brings its own. A size of 60 puts the
    // surface 30 from the centre.
    Rv::GameObject& sky = Piece(Rv::PrimitiveType::Sphere, "SkyBox", turn, glm::vec3(0.0f), glm::vec3(60.0f), nullptr);
    // Only the sphere is switched off. The rotator and the view sit on its parent, which stays
    // active.
    sky.SetActive(false);
    out.rotator = turn.AddComponent<PanoramaRotator>([&](PanoramaRotator& r) {
        r._parent = &turn;
        r._child = &sky;
        // Falls from 1 to 0 because the rotator multiplies the drag's last turn by it after
        // release: the full turn at first, half at 0.6 s and none at 1.2 s.
        r._dampCurve = Rv::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
        r._dampDuration = 1.2f;
    });
    out.panoramaView = turn.AddComponent<PanoramaView>([&](PanoramaView& v) {
        // The view takes the rotator from the result, so the rotator has to be added first.
        v._itemRotator = out.rotator;
        v._skyBox = sky.GetComponent<Rv::MeshRenderer>();
    });
    PanoramaView* view = out.panoramaView.Get();
    for (const auto& [name, id] : {std::pair{"Mars", FaceEffectIds::Mars}, std::pair{"Moon", FaceEffectIds::Moon}}) {
        auto e = std::make_shared<SkyBoxFaceEffect>();
        e->Name = name;
        e->ID = id;
        e->Material = Panorama(name);
        // Activate and Deactivate go through this reference; without it the effect would be found
        // but would show nothing.
        e->PanoramaView = view;
        view->_skyBoxFaceEffects.push_back(std::move(e));
    }
    return out;
}

FaceFilterCameraView& AddFaceFilterCameraView(Rv::GameObject& camera) {
    // Added before the view, whose setup stores the pointer to it.
    auto* pass = camera.AddComponent<TenvarVR::PostProcess::FaceFilterCameraPostprocess>();
    auto* view = camera.AddComponent<FaceFilterCameraView>([&](FaceFilterCameraView& v) { v._cameraPostprocess = pass; });
    // Elements of a braced list are const, so the loop takes each pointer by value; that copy can
    // then be moved into the view's list.
    for (auto e : {CameraEffect("OldFilm", FaceEffectIds::OldFilm, "FaceFilter/Sepia"),
                   CameraEffect("Thermal", FaceEffectIds::Thermal, "FaceFilter/Thermal"),
                   CameraEffect("NightVision", FaceEffectIds::NightVision, "FaceFilter/NightVision")}) {
        e->FaceFilterCameraView = view;
        view->_cameraEffects.push_back(std::move(e));
    }
    return *view;
}

}  // namespace Tenvar
