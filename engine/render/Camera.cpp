/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps the list of enabled cameras. A world point is brought into camera space and
 * divided by the view's half extents there; the way back runs through ViewportToCamera, which the
 * rays share. Screen conversions add or take off the rect's pixel offset within the target
 * texture, or within the screen when there is none. OnEnable and OnDisable maintain the list that
 * Main and AllCameras search.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/MemberList.h"

namespace Rv {
namespace {

// Built on first use, so a camera enabled during another file's static initialisation still finds
// a constructed list.
MemberList<Camera>& Cameras() {
    static MemberList<Camera> cameras;
    return cameras;
}

// Keeps a divisor away from 0 with its sign, so points on the camera plane stay finite.
float NonZero(float v) noexcept {
    // -1e-9 becomes -1e-6, while 0, -0 and NaN all come out as +1e-6.
    constexpr float kMin = 1e-6f;
    if (std::fabs(v) >= kMin) return v;
    return v < 0.0f ? -kMin : kMin;
}

}  // namespace

std::string_view EnumName(CameraClearFlags f) noexcept {
    switch (f) {
        case CameraClearFlags::Skybox: return "Skybox";
        case CameraClearFlags::SolidColor: return "SolidColor";
        case CameraClearFlags::Depth: return "Depth";
        case CameraClearFlags::Nothing: return "Nothing";
    }
    return "";
}

Camera* Camera::Main() {
    // Over the list itself, not a copy of it: the renderer asks every frame.
    Camera* main = nullptr;
    // The walk goes on after a match, so the !main test is what keeps the first one found.
    Cameras().ForEach([&main](Camera& c) {
        if (!main && c.IsActiveAndEnabled() && c.GetGameObject().CompareTag("MainCamera")) main = &c;
    });
    return main;
}

// The vector is a snapshot that doesn't follow cameras enabled or disabled later, and its pointers
// own nothing.
std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras().Live())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::OnEnable() { Cameras().Add(*this); }
void Camera::OnDisable() { Cameras().Remove(*this); }

float Camera::PixelWidth() const noexcept {
    const float w = targetTexture ? static_cast<float>(targetTexture->Width()) : static_cast<float>(Screen::Width());
    return w * rect.width;
}

float Camera::PixelHeight() const noexcept {
    const float h = targetTexture ? static_cast<float>(targetTexture->Height()) : static_cast<float>(Screen::Height());
    return h * rect.height;
}

float Camera::Aspect() const noexcept {
    // 0 means no ratio was set. A 540 x 960 rectangle then gives 0.5625, and one without height
    // gives 1 instead of dividing by zero.
    if (_aspect > 0.0f) return _aspect;
    const float h = PixelHeight();
    return h > 0.0f ? PixelWidth() / h : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const noexcept {
    const Transform& t = GetTransform();
    // Position comes off before the rotation is undone; scale is left out, matching
    // WorldToCameraMatrix.
    const glm::vec3 p = Inverse(t.Rotation()) * (world - t.Position());
    float x = 0.0f, y = 0.0f;
    if (orthographic) {
        const float halfH = NonZero(orthographicSize), halfW = NonZero(orthographicSize * Aspect());
        x = p.x / halfW;
        y = p.y / halfH;
    } else {
        // Half the view's height at distance 1: for 60 degrees it is 0.577, so at z = 10 a point
        // 5.77 up gives y = 1, the top edge.
        const float tanHalf = std::tan(fieldOfView * 0.5f * Deg2Rad);
        const float z = NonZero(p.z);
        x = p.x / NonZero(z * tanHalf * Aspect());
        y = p.y / NonZero(z * tanHalf);
    }
    // Maps -1..1 to 0..1 and returns the unclamped distance. Behind the camera z is negative and x
    // and y come out mirrored, so callers must check z before using them.
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, p.z};
}

// Inverse of the projection in WorldToViewportPoint. In perspective x and y scale with v.z, so a z
// of 0 puts every viewport point at the camera's own position.
glm::vec3 Camera::ViewportToCamera(const glm::vec3& v) const noexcept {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    if (orthographic) return {nx * orthographicSize * Aspect(), ny * orthographicSize, v.z};
    const float tanHalf = std::tan(fieldOfView * 0.5f * Deg2Rad);
    return {nx * tanHalf * Aspect() * v.z, ny * tanHalf * v.z, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const noexcept {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewportToCamera(viewport);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const noexcept {
    const float fullW = targetTexture ? static_cast<float>(targetTexture->Width()) : static_cast<float>(Screen::Width());
    const float fullH = targetTexture ? static_cast<float>(targetTexture->Height()) : static_cast<float>(Screen::Height());
    // The offset is a share of the whole target, not of the rectangle: with 1000 pixels and rect x
    // and width both 0.5, viewport 0.5 lands at 500 + 250 = 750.
    return {rect.x * fullW + v.x * PixelWidth(), rect.y * fullH + v.y * PixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const noexcept {
    const float fullW = targetTexture ? static_cast<float>(targetTexture->Width()) : static_cast<float>(Screen::Width());
    const float fullH = targetTexture ? static_cast<float>(targetTexture->Height()) : static_cast<float>(Screen::Height());
    const float w = PixelWidth(), h = PixelHeight();
    // An empty pixel rectangle answers 0 on that axis rather than dividing by zero.
    return {w > 0.0f ? (s.x - rect.x * fullW) / w : 0.0f, h > 0.0f ? (s.y - rect.y * fullH) / h : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const noexcept {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const noexcept {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const noexcept {
    const Transform& t = GetTransform();
    // Relative to the camera, so in perspective this one vector gives both the ray's start and,
    // normalized, its direction.
    const glm::vec3 onNear = ViewportToCamera({viewport.x, viewport.y, nearClipPlane});
    const glm::vec3 origin = t.Position() + t.Rotation() * onNear;
    if (orthographic) return {origin, t.Forward()};
    glm::vec3 dir = SafeNormalize(t.Rotation() * onNear);
    // A near plane at 0 shrinks the perspective vector to zero and leaves no direction to take
    // from it.
    if (dir == glm::vec3(0.0f)) dir = t.Forward();
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const noexcept {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

glm::mat4 Camera::WorldToCameraMatrix() const noexcept {
    const Transform& t = GetTransform();
    const glm::mat4 rot = glm::mat4_cast(Inverse(t.Rotation()));
    return rot * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const noexcept {
    // Near and far must differ or the depth terms divide by zero; near 0.3 with far 0.1 uses 0.301
    // as far.
    const float n = nearClipPlane, f = farClipPlane > nearClipPlane ? farClipPlane : nearClipPlane + 1e-3f;
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    // Perspective needs a near plane above 0; the orthographic branch takes zero or negative ones
    // as they are.
    return glm::perspectiveLH_NO(fieldOfView * Deg2Rad, Aspect(), n > 0.0f ? n : 1e-3f, f);
}

void Camera::RenderWithShader(std::string_view replacementShader) {
    // Counted before and regardless of the device, so headless runs can still tell that a render
    // was asked for.
    ++_renderCount;
    if (targetTexture) ++targetTexture->renderCount;
    if (GraphicsDevice* device = Graphics::Device()) device->RenderCamera(*this, replacementShader);
}

void Camera::AddImageEffect(ImageEffect& effect) {
    // The list doesn't own its effects: one must be removed before it is destroyed.
    if (std::find(_imageEffects.begin(), _imageEffects.end(), &effect) == _imageEffects.end())
        _imageEffects.push_back(&effect);
}

void Camera::RemoveImageEffect(ImageEffect& effect) noexcept {
    std::erase(_imageEffects, &effect);
}

}  // namespace Rv
