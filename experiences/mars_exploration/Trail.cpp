/*
 * Draws a ribbon mesh behind a moving object, feeds positions to the engine's trail renderer, and
 * fills an instrument's number scale once at start. In Trail, Start sizes the point list and the
 * mesh buffers, and each LateUpdate may add points and then rewrites the strip from the newest
 * end. Point 0 is provisional: its edges are recomputed each frame and snapped to the ground only
 * when the next point arrives. The buffers keep their size between frames, so pointCnt tells how
 * much of them is live.
 */
#include "experiences/mars_exploration/Trail.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tenvar {

namespace {

// Turns about the world's up axis. A direction of (0, 0, 1) turned by -90 gives (-1, 0, 0), the
// left side; with a width of 0.5 that edge lies 0.25 from the centre.
glm::vec3 Turned(const glm::vec3& v, float degrees) { return Rv::AngleAxis(degrees, Rv::Vector3Up) * v; }

}  // namespace

Trail::Point::Point(const Rv::Transform& t) : position(t.Position()) {}

void Trail::Start() {
    if (maxPoints < 3) {
        Rv::Debug::LogError(Rv::Str("[Trail] ", GetGameObject().Name(), ": maxPoints must be at least 3, not ", maxPoints));
        maxPoints = 3;
    }
    points.assign(static_cast<size_t>(maxPoints), Point(GetTransform()));
    mesh = std::make_shared<Rv::Mesh>("Trail");
    ResizeBuffers();
    Rv::GameObject& go = Rv::GameObject::Create("Trail");
    go.AddComponent<Rv::MeshFilter>([this](Rv::MeshFilter& f) { f.SetMesh(mesh); });
    meshRenderer = go.AddComponent<Rv::MeshRenderer>([this](Rv::MeshRenderer& r) {
        r.SetSharedMaterial(material);
        r.shadowCastingMode = Rv::ShadowCastingMode::Off;
    });
    trailObj = &go;
    _isInitialized = true;
}

void Trail::ResizeBuffers() {
    const size_t n = static_cast<size_t>(maxPoints);
    mesh->vertices.assign(2 * n, glm::vec3(0.0f));
    mesh->uv.assign(2 * n, glm::vec2(0.0f));
    mesh->colors.assign(2 * n, Rv::Color{1.0f, 1.0f, 1.0f, 0.0f});
    mesh->triangles.assign(6 * n - 6, 0);
}

void Trail::SnapEdge(glm::vec3& edge) const {
    Rv::RaycastHit hit;
    const Rv::Transform& t = GetTransform();
    if (Rv::Physics::Raycast(edge, -t.Up(), hit, raycastLength, snapLayerMask)) edge = hit.point + t.Up() * snapOffset;
}

// Finishes the newest point, whose edges need the direction to its successor, then shifts the list
// by one and puts the new position at index 0. The copy starts at the old end so that nothing is
// overwritten before it has moved. It writes index pointCnt, so the caller must leave room.
void Trail::InsertPoint() {
    const glm::vec3 position = GetTransform().Position();
    if (pointCnt > 0) {
        Point& newest = points[0];
        const glm::vec3 dir = Rv::SafeNormalize(position - newest.position);
        newest.pointLeftPos = newest.position + Turned(dir, -90.0f) * width * 0.5f;
        newest.pointRightPos = newest.position + Turned(dir, 90.0f) * width * 0.5f;
        SnapEdge(newest.pointLeftPos);
        SnapEdge(newest.pointRightPos);
    }
    for (int k = pointCnt; k >= 1; --k) points[static_cast<size_t>(k)].Copy(points[static_cast<size_t>(k - 1)]);
    points[0].position = position;
    ++pointCnt;
}

void Trail::LateUpdate() {
    if (!_isInitialized) return;
    // Drops the oldest point to leave room for an insert: with maxPoints at 100, a count of 99
    // falls to 98, and an insert brings it back to 99.
    if (pointCnt >= maxPoints - 1) --pointCnt;
    const glm::vec3 position = GetTransform().Position();
    if (emit) {
        if (pointCnt == 0) {
            InsertPoint();
            InsertPoint();
        } else if (pointCnt == 1) {
            InsertPoint();
        }
        const float e = glm::distance(points[0].position, position);
        if (e > minVertexDistance && e > maxVertexDistance) InsertPoint();
    }
    // Zeroed indices form triangles without area, which blanks the unused part of the buffer.
    std::fill(mesh->triangles.begin(), mesh->triangles.end(), 0);
    // The oldest point is not drawn, so the first quad needs three points. The signed limit
    // matters: with no points it is -2 and the loop is skipped.
    for (int i = 0; i <= pointCnt - 2; ++i) {
        Point& p = points[static_cast<size_t>(i)];
        if (i == 0) {
            // Only point 0 follows the current emit state; older points keep the one they had when
            // they moved on.
            p.isVisible = emit;
            glm::vec3 v = position - p.position;
            v.y = 0.0f;
            v = Rv::SafeNormalize(v);
            p.pointLeftPos = p.position + Turned(v, -90.0f) * width * 0.5f;
            p.pointRightPos = p.position + Turned(v, 90.0f) * width * 0.5f;
            // The head has not been snapped yet, so it borrows the height of the next point's
            // edges.
            p.pointLeftPos.y = points[1].pointLeftPos.y;
            p.pointRightPos.y = points[1].pointRightPos.y;
        }
        const size_t v0 = 2 * static_cast<size_t>(i);
        mesh->vertices[v0] = p.pointLeftPos;
        mesh->vertices[v0 + 1] = p.pointRightPos;
        const float alpha = p.isVisible ? 1.0f - static_cast<float>(i) / static_cast<float>(maxPoints) : 0.0f;
        mesh->colors[v0] = mesh->colors[v0 + 1] = Rv::Color{1.0f, 1.0f, 1.0f, alpha};
        mesh->uv[v0] = {static_cast<float>(i), 0.0f};
        mesh->uv[v0 + 1] = {static_cast<float>(i), 1.0f};
        if (i > 0) {
            const size_t t0 = 6 * static_cast<size_t>(i - 1);
            const int b = 2 * i;
            mesh->triangles[t0] = b - 2;
            mesh->triangles[t0 + 1] = b - 1;
            mesh->triangles[t0 + 2] = b;
            mesh->triangles[t0 + 3] = b + 1;
            mesh->triangles[t0 + 4] = b;
            mesh->triangles[t0 + 5] = b - 1;
        }
    }
    // Never culled.
    mesh->bounds = Rv::Bounds{position, glm::vec3(250000.0f)};
}

void Trail::OnEnable() {
    if (!_isInitialized) return;
    // OnDisable cleared the mesh, and LateUpdate writes by index, so the buffers need their full
    // size again.
    if (mesh->vertices.empty()) ResizeBuffers();
    for (Point& p : points) p.position = GetTransform().Position();
    if (Rv::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(true);
}

void Trail::OnDisable() {
    if (!_isInitialized) return;
    mesh->Clear();
    if (Rv::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(false);
}

void Trail::OnDestroy() {
    // The ribbon lives at the scene's root; it goes with its trail.
    if (Rv::GameObject* go = trailObj.Get()) Rv::Destroy(*go);
}

void TrailController::Update() {
    const glm::vec3 position = GetTransform().Position();
    const float d = glm::distance(_lastPostion, position);
    Rv::Debug::Log(Rv::Str(d));
    if (d < _spawnDistance) return;
    // Moves only when the spacing is reached, so small steps add up: at 0.04 a frame and a spacing
    // of 0.1, the third frame passes with 0.12.
    _lastPostion = position;
    if (Rv::TrailRenderer* trail = _trailRenderer.Get()) trail->AddPosition(position);
    Rv::Debug::Log("Adding position");
}

void ScrolledInstrument::Start() {
    _rectTransform = &Rv::RectTransform::Of(GetGameObject());
    _instrumentHeight = _rectTransform->GetRect().height;
    if (const Rv::RectTransform* content = _content.contentTransform.Get()) _contentHeight = content->GetRect().height;
    _step = _valuesInContent > 0 ? _contentHeight / static_cast<float>(_valuesInContent) : 0.0f;
    std::string text;
    // Counts down so that the largest value stands on top: ten values in steps of 10 run from 90
    // to 0.
    for (int i = _valuesInContent - 1; i >= 0; --i) text += Rv::Str(static_cast<float>(i) * _valueStep) + "\n\n";
    for (const ScrolledInstrumentContent* c : {&_content, &_contentCache}) {
        if (Rv::Text* t = c->contentText.Get()) t->text = text;
        if (Rv::RectTransform* r = c->contentTransform.Get()) r->GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    }
}

}  // namespace Tenvar
