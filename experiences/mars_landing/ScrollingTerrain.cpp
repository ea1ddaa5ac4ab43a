#include "experiences/mars_landing/ScrollingTerrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Tenvar {

void ScrollingTerrain::SetSpeed(float v) noexcept { _speed = std::clamp(v, 0.0f, 1.0f); }

void ScrollingTerrain::SetScale(float v) noexcept { _scale = std::clamp(v * -0.4f + 1.4f, 0.1f, 1.0f); }

float ScrollingTerrain::HeightPower(float k) noexcept { return std::max(std::min((k - 10.0f) * 3.0f, 20.0f) * 10.0f, 0.0f); }

std::shared_ptr<Rv::Mesh> ScrollingTerrain::BuildGrid(int segments, float size) {
    auto mesh = std::make_shared<Rv::Mesh>();
    const int s = std::max(segments, 1);
    const float step = size / static_cast<float>(s);
    mesh->vertices.reserve(static_cast<size_t>((s + 1) * (s + 1)));
    for (int i = 0; i <= s; ++i)
        for (int j = 0; j <= s; ++j) {
            mesh->vertices.emplace_back(static_cast<float>(j) * step - size * 0.5f, 0.0f,
                                        static_cast<float>(i) * step - size * 0.5f);
            mesh->uv.emplace_back(static_cast<float>(j) / static_cast<float>(s), static_cast<float>(i) / static_cast<float>(s));
        }
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j) {
            const int d = i * (s + 1) + j;
            mesh->triangles.insert(mesh->triangles.end(), {d, d + s + 1, d + 1, d + 1, d + s + 1, d + s + 2});
        }
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return mesh;
}

void ScrollingTerrain::Start() {
    const float size = static_cast<float>(_meshSize);
    _terrainMesh = BuildGrid(_meshSegments, size);
    _terrainMesh->name = "ScrollingTerrain";
    Rv::GameObject& go = GetGameObject();
    Rv::MeshFilter* filter = go.GetComponent<Rv::MeshFilter>();
    if (!filter) filter = go.AddComponent<Rv::MeshFilter>();
    filter->SetMesh(_terrainMesh);
    Rv::MeshRenderer* renderer = go.GetComponent<Rv::MeshRenderer>();
    if (!renderer) renderer = go.AddComponent<Rv::MeshRenderer>();
    renderer->shadowCastingMode = Rv::ShadowCastingMode::Off;
    _terrainMaterial = _terrainShader ? std::make_shared<Rv::Material>(_terrainShader)
                                      : std::make_shared<Rv::Material>("Redvale/MarsTerrain");
    renderer->SetMaterial(_terrainMaterial);

    Rv::GameObject& camObject = Rv::GameObject::Create(kHeightmapCameraName, &GetTransform());
    camObject.GetTransform().SetLocalPosition({0.0f, size * 0.5f, 0.0f});
    camObject.GetTransform().SetLocalRotation(Rv::Euler(90.0f, -90.0f, 0.0f));
    const int px = std::max(_heightmapSize, 1);
    _heightmap = std::make_shared<Rv::RenderTexture>(px, px, 0, Rv::RenderTextureFormat::RGB111110Float);
    _heightmapNormal = std::make_shared<Rv::RenderTexture>(px, px, 0, Rv::RenderTextureFormat::ARGB32);
    Rv::Camera* cam = camObject.AddComponent<Rv::Camera>([&](Rv::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = size * 0.5f;
        c.targetTexture = _heightmap;
        c.clearFlags = Rv::CameraClearFlags::SolidColor;
        c.backgroundColor = Rv::ColorBlack;
        c.cullingMask = _heigthMask;
        c.nearClipPlane = 1.0f;
        c.farClipPlane = size;
    });
    _ortoCamera = Rv::Ref<Rv::Camera>(cam);

    _terrainMaterial->SetTexture("_HeightMap", _heightmap);
    _terrainMaterial->SetTexture("_HeightNormalMap", _heightmapNormal);
    _terrainMaterial->SetTexture("_ColorArray", _terrainColorTextures);
    _terrainMaterial->SetTexture("_ParametricArray", _terrainParametricTextures);
    _terrainMaterial->SetTexture("_MainTex", _terrainHeightGeradient);
    _normalMaterial = std::make_shared<Rv::Material>(kNormalShader);
}

void ScrollingTerrain::Update() {
    if (!_terrainMaterial) return;  // before the first frame
    if (_pause) {
        for (const auto& ps : _particleSystems)
            if (Rv::ParticleSystem* p = ps.Get()) p->main.simulationSpeed = 0.0f;
        return;
    }
    for (const auto& ps : _particleSystems)
        if (Rv::ParticleSystem* p = ps.Get()) p->main.simulationSpeed = _speed;
    if (_autoScale) _scale = static_cast<float>(std::sin(Rv::Time::RealtimeSinceStartup() * 0.2)) * 0.4f + 0.6f;
    const float k = _scaleMul * _scale;
    if (Rv::Camera* cam = _ortoCamera.Get()) cam->orthographicSize = _scale * 100.0f * 0.5f;
    _terrainMaterial->SetFloat("_HeightPower", HeightPower(k));
    _terrainMaterial->SetFloat("_detailScale", k * 0.4f);
    _detailOffset += Rv::Time::DeltaTime() * _speed * 4.0f;
    _terrainMaterial->SetFloat("_DetailOffset", _detailOffset);
    _terrainMaterial->SetFloat("_Size", 100.0f / _scaleMul);
    Rv::Graphics::Blit(_heightmap, _heightmapNormal, *_normalMaterial);
}

std::shared_ptr<Rv::RenderTexture> BakeToRenderTexture::Bake() { return Bake(nullptr); }

std::shared_ptr<Rv::RenderTexture> BakeToRenderTexture::Bake(std::shared_ptr<Rv::Texture> input) {
    if (input) _input = std::move(input);
    if (_output) _output->MarkRestoreExpected();
    if (_material)
        Rv::Graphics::Blit(_input, _output, *_material);
    else
        Rv::Graphics::Blit(_input, _output);
    return _output;
}

void BakeToRenderTexture::Awake() {
    if (_bakeOnAwake) (void)Bake();
}

namespace {

Rv::Routine BuildGridSlowly(Rv::Ref<ProceduralMesh> self) {
    if (!self) co_return;
    self->mesh = std::make_shared<Rv::Mesh>();
    self->mesh->name = "Procedural Grid";
    if (auto* filter = self->GetGameObject().GetComponent<Rv::MeshFilter>()) filter->SetMesh(self->mesh);
    const int xs = std::max(self->xSize, 1);
    const int ys = std::max(self->ySize, 0);
    self->vertices.clear();
    for (int y = 0; y <= ys; ++y)
        for (int x = 0; x <= xs; ++x) {
            self->vertices.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
            co_await Rv::WaitForSeconds{0.05f};
            if (!self) co_return;
        }
    self->mesh->vertices = self->vertices;
    for (int y = 0; y < ys; ++y)
        for (int x = 0; x < xs; ++x) {
            const int d = y * (xs + 1) + x;
            self->mesh->triangles.insert(self->mesh->triangles.end(), {d, d + xs + 1, d + 1, d + 1, d + xs + 1, d + xs + 2});
        }
    self->mesh->RecalculateNormals();
}

}  // namespace

void ProceduralMesh::Awake() { StartRoutine(BuildGridSlowly(Rv::Ref<ProceduralMesh>(this))); }

}  // namespace Tenvar
