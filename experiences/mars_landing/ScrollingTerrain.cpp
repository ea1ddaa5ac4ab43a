/*
 * Builds a flat grid whose material reads its shape from height textures, and refreshes those
 * textures while the game runs. Start makes the mesh, the height camera, the render textures and
 * the material. Update then turns speed and scale into shader values, renders the heights and
 * derives the normal map from them, in that order. The setters only store values, which take
 * effect at the next unpaused Update. Two separate helper components follow: one blits a texture
 * on demand, the other lays out a grid over many frames in a routine.
 */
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
#include "engine/render/Texture2D.h"

namespace Tenvar {

namespace {

// Tileable value noise on a lattice of `cells` per side, smoothly interpolated.
float LatticeValue(int x, int y, int cells, unsigned seed) noexcept {
    // `%` keeps the sign in C++, hence the second wrap: with 4 cells, -1 becomes 3 and 4 becomes
    // 0. Opposite edges share lattice values, which is what makes the noise tile.
    const unsigned xi = static_cast<unsigned>(((x % cells) + cells) % cells);
    const unsigned yi = static_cast<unsigned>(((y % cells) + cells) % cells);
    unsigned h = xi * 374761393u + yi * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float Noise(float u, float v, int cells, unsigned seed) noexcept {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Smoothstep weights have zero slope at both ends of a cell, so no creases show along the
    // lattice lines.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = LatticeValue(x0, y0, cells, seed), b = LatticeValue(x0 + 1, y0, cells, seed);
    const float c = LatticeValue(x0, y0 + 1, cells, seed), d = LatticeValue(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace

std::shared_ptr<Rv::Texture2D> ScrollingTerrain::MakeDetailHeightmap(int size, unsigned seed) {
    const int s = std::max(size, 4);
    auto texture = std::make_shared<Rv::Texture2D>(s, s);
    texture->name = "MarsDetailHeight";
    texture->wrapMode = Rv::TextureWrapMode::Repeat;
    // Dunes of three octaves, and a few craters: a rim raised round a bowl.
    struct Crater {
        float u, v, r;
    };
    // Centre and radius come from the same hash, on rows 1 to 3, so the seed fixes them. Radii run
    // from 0.04 to 0.12 of the texture's side.
    Crater craters[6];
    for (unsigned i = 0; i < 6; ++i)
        craters[i] = {LatticeValue(static_cast<int>(i), 1, 64, seed), LatticeValue(static_cast<int>(i), 2, 64, seed),
                      0.04f + 0.08f * LatticeValue(static_cast<int>(i), 3, 64, seed)};
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s);
            // The weights add up to 1, keeping the dunes within 0..1 before the craters. Whole
            // cell counts let every octave tile.
            float h = 0.5f * Noise(u, v, 4, seed) + 0.3f * Noise(u, v, 8, seed + 1u) + 0.2f * Noise(u, v, 16, seed + 2u);
            for (const Crater& c : craters) {
                // Distances wrap, so the texture tiles.
                const float du = std::fabs(u - c.u), dv = std::fabs(v - c.v);
                // In units of the crater's radius. For u = 0.95 and a centre at 0.05, du is 0.9
                // and the wrapped distance 0.1.
                const float d = std::hypot(std::min(du, 1.0f - du), std::min(dv, 1.0f - dv)) / c.r;
                // The profile is -0.35 at the centre and rises to +0.25 at d = 1. The outer slope
                // starts at the same 0.25 and reaches 0 at d = 1.3, so neither border has a step.
                if (d < 1.3f) h += d < 1.0f ? -0.35f * (1.0f - d * d) + 0.25f * d * d * d * d : 0.25f * (1.3f - d) / 0.3f;
            }
            // Never 0: a normal-map pass reads black as "no ground there".
            const auto g = static_cast<uint8_t>(std::clamp(h * 0.8f, 0.02f, 1.0f) * 255.0f + 0.5f);
            texture->SetPixel32(x, y, Rv::Color32{g, g, g, 255});
        }
    return texture;
}

void ScrollingTerrain::SetSpeed(float v) noexcept { _speed = std::clamp(v, 0.0f, 1.0f); }

// An input of 2 stores 0.6, and 3.25 or more stores 0.1. Scale() returns the stored value, so
// passing it back in does not round-trip: 0.6 would store 1.
void ScrollingTerrain::SetScale(float v) noexcept { _scale = std::clamp(v * -0.4f + 1.4f, 0.1f, 1.0f); }

// Zero up to k = 10, then 30 per unit of k, capped at 200 from about k = 16.7; k = 12 gives 60.
float ScrollingTerrain::HeightPower(float k) noexcept { return std::max(std::min((k - 10.0f) * 3.0f, 20.0f) * 10.0f, 0.0f); }

std::shared_ptr<Rv::Mesh> ScrollingTerrain::BuildGrid(int segments, float size) {
    auto mesh = std::make_shared<Rv::Mesh>();
    const int s = std::max(segments, 1);
    // Size 10 with 20 segments gives a step of 0.5 and 441 vertices, from -5 to 5 on x and z.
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
            // A row holds s + 1 vertices, so d + s + 1 is the neighbour one row further along z.
            // With s = 20 the first cell is 0, 21, 1 and 1, 21, 22; this winding gives a cross
            // product along +y, and swapping two indices would turn the face over.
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
    // Half the size up, with the far plane at the full size: for size 10 and an unscaled terrain,
    // the camera sits at y = 5 and covers heights from 4 down to -5.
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
        // Black marks texels without ground for the normal-map pass, so the background must stay
        // black.
        c.backgroundColor = Rv::ColorBlack;
        // A mask of 0, the default, selects no layer and leaves the height map empty.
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
    // A colour the material already has is kept; this one is only a fallback.
    if (!_terrainMaterial->HasProperty("_Color")) _terrainMaterial->SetColor("_Color", Rv::Color{0.76f, 0.44f, 0.28f, 1.0f});
    if (_detailHeightmap) {
        _detailNormal = std::make_shared<Rv::RenderTexture>(std::max(_detailHeightmap->Width(), 1),
                                                            std::max(_detailHeightmap->Height(), 1), 0,
                                                            Rv::RenderTextureFormat::ARGB32);
        _detailNormal->wrapMode = Rv::TextureWrapMode::Repeat;
        // The relief does not change: its normal map is made once.
        Rv::Graphics::Blit(_detailHeightmap, _detailNormal, *_normalMaterial);
        _terrainMaterial->SetTexture("_DetailHeightMap", _detailHeightmap);
        _terrainMaterial->SetTexture("_DetailNormalMap", _detailNormal);
    }
}

void ScrollingTerrain::Update() {
    if (!_terrainMaterial) return;  // before the first frame
    // Returning here freezes the scroll offset and leaves both height textures as last rendered.
    // The offset is a running sum of frame times, so scrolling resumes where it stopped.
    if (_pause) {
        for (const auto& ps : _particleSystems)
            if (Rv::ParticleSystem* p = ps.Get()) p->main.simulationSpeed = 0.0f;
        return;
    }
    for (const auto& ps : _particleSystems)
        if (Rv::ParticleSystem* p = ps.Get()) p->main.simulationSpeed = _speed;
    // Swings between 0.2 and 1.0 about every 31 s, overwriting whatever SetScale stored.
    if (_autoScale) _scale = static_cast<float>(std::sin(Rv::Time::RealtimeSinceStartup() * 0.2)) * 0.4f + 0.6f;
    const float k = _scaleMul * _scale;
    // Orthographic size is half the view's height, so the camera spans 100 units at scale 1 and 10
    // at 0.1. This replaces the size chosen in Start.
    if (Rv::Camera* cam = _ortoCamera.Get()) cam->orthographicSize = _scale * 100.0f * 0.5f;
    // The scale does not exceed 1, so the power stays 0 unless `_scaleMul` is above 10. With 15,
    // scale 1 gives 150 and scale 0.6 gives 0.
    _terrainMaterial->SetFloat("_HeightPower", HeightPower(k));
    _terrainMaterial->SetFloat("_detailScale", k * 0.4f);
    _detailOffset += Rv::Time::DeltaTime() * _speed * 4.0f;
    _terrainMaterial->SetFloat("_DetailOffset", _detailOffset);
    _terrainMaterial->SetFloat("_Size", 100.0f / _scaleMul);
    // Must come before the blit, which reads this image; the other way round the normals would lag
    // one frame behind the heights.
    if (Rv::Camera* cam = _ortoCamera.Get()) cam->RenderWithShader(kHeightShader);
    Rv::Graphics::Blit(_heightmap, _heightmapNormal, *_normalMaterial);
}

std::shared_ptr<Rv::RenderTexture> BakeToRenderTexture::Bake() { return Bake(nullptr); }

std::shared_ptr<Rv::RenderTexture> BakeToRenderTexture::Bake(std::shared_ptr<Rv::Texture> input) {
    // A given input replaces the stored one for later bakes too; null keeps the current one.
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

// Takes a Ref, not a raw pointer, because the component can be destroyed while the routine waits.
// The default 4 × 4 grid has 25 vertices and takes at least 1.25 s.
Rv::Routine BuildGridSlowly(Rv::Ref<ProceduralMesh> self) {
    if (!self) co_return;
    self->mesh = std::make_shared<Rv::Mesh>();
    self->mesh->name = "Procedural Grid";
    if (auto* filter = self->GetGameObject().GetComponent<Rv::MeshFilter>()) filter->SetMesh(self->mesh);
    const int xs = std::max(self->xSize, 1);
    // Zero rows are allowed: that leaves a single line of vertices and no triangles.
    const int ys = std::max(self->ySize, 0);
    self->vertices.clear();
    for (int y = 0; y <= ys; ++y)
        for (int x = 0; x <= xs; ++x) {
            self->vertices.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
            co_await Rv::WaitForSeconds{0.05f};
            // Checked after each wait, before `self` is touched again.
            if (!self) co_return;
        }
    // The mesh gets its vertices in one go, ahead of the triangles that index them; until then
    // only the component's own list grows.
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
