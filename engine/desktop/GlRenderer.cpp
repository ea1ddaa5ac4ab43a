/*
 * Draws the scene, the simulated AR room and the UI with OpenGL 3.3 into an offscreen framebuffer,
 * which is then copied to the window or read back. DrawFrame draws the world, directly or through
 * the main camera's image effects, and then the canvases on top. Render passes are collected
 * first, and geometry is streamed into one shared vertex buffer that the next draw overwrites.
 * Textures and render targets are cached by object address with a weak owner, and swept once a
 * frame. Uniforms, stencil, depth mask and bound framebuffer carry over between steps, so the
 * order of calls matters.
 */
#include "engine/desktop/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <system_error>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPointCloud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/Ribbon.h"
#include "engine/desktop/RoomGeometry.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Rv {
namespace {

// The attribute locations must match those set up in the constructor. uUvScaleOffset holds the
// scale in xy and the offset in zw: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25.
// vWorld feeds the ground marker and the terrain maps.
constexpr const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
})";

// The special modes are tested in order and return early: flat silhouette, then height, then
// shadow ground. A fragment with a zero normal stays unlit even with uLit set. For a marker of
// radius 2, a point 1.8 away has d 0.9, on the ring, and takes 0.9 of the marker colour; one 1
// away takes 0.3. Light directions point the way the light travels, hence the minus in the dot
// product.
constexpr const char* kWorldFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec4 uMarker;       // world x, z and radius of a ground marker; radius 0: none
uniform vec4 uMarkerColor;
uniform vec4 uHighlight;
uniform sampler2D uTex;
uniform int uLit;
uniform vec4 uFlat;        // alpha 1: drawn in this colour alone (the shadow casters' silhouettes)
uniform int uShadowGround; // 1: the texture is a shadow picture, dark where the shadow falls
uniform int uHeightOut;    // 1: the fragment's height as grey (a terrain's height camera, looking down)
uniform int uTerrain;      // 1: lit through the terrain's height normal map and its scrolling detail
uniform sampler2D uHeightNormal;
uniform sampler2D uDetailNormal;
uniform vec4 uTerrainMap;  // the height picture's centre (x, z) and 1 / its width; the detail's tiles a unit
uniform float uDetailOffset;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
out vec4 fragColor;
void main() {
    if (uFlat.a > 0.0) {
        fragColor = vec4(uFlat.rgb, 1.0);
        return;
    }
    if (uHeightOut == 1) {
        // Orthographic depth is linear: near the camera above is high ground.
        fragColor = vec4(vec3(1.0 - gl_FragCoord.z), 1.0);
        return;
    }
    vec4 base = uColor * vColor * texture(uTex, vUv);
    if (uShadowGround == 1) {
        // The shadow picture is white where nothing casts: the ground shows its colour only
        // where the picture darkens, fading out at the picture's edge.
        vec2 edge = min(vUv, 1.0 - vUv);
        float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
        fragColor = vec4(uColor.rgb, uColor.a * (1.0 - texture(uTex, vUv).r) * fade);
        return;
    }
    if (uMarker.z > 0.0) {
        float d = distance(vWorld.xz, uMarker.xy) / uMarker.z;
        if (d < 1.0) {
            float ring = smoothstep(0.78, 0.86, d) * (1.0 - smoothstep(0.94, 1.0, d));
            base.rgb = mix(base.rgb, uMarkerColor.rgb, 0.3 + 0.6 * ring);
        }
    }
    vec3 c = base.rgb;
    if (uLit == 1 && dot(vNormal, vNormal) > 1e-12) {
        vec3 n = normalize(vNormal);
        if (uTerrain == 1) {
            // Normal maps store (x, z, up) of the ground in 0..1; the two bends add up.
            vec3 a = texture(uHeightNormal, (vWorld.xz - uTerrainMap.xy) * uTerrainMap.z + 0.5).xyz * 2.0 - 1.0;
            vec3 b = texture(uDetailNormal, vWorld.xz * uTerrainMap.w + vec2(uDetailOffset, 0.0)).xyz * 2.0 - 1.0;
            vec3 t = normalize(vec3(a.xy + b.xy, max(a.z * b.z, 0.05)));
            n = normalize(vec3(t.x, t.z, t.y));
            base.rgb *= mix(0.7, 1.05, t.z);
        }
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        c = base.rgb * light;
    }
    fragColor = vec4(c + uHighlight.rgb * uHighlight.a, base.a);
})";

// The normal's x carries the sprite's diameter in world units. With a point scale of 866, a sprite
// of 0.1 at depth 2 is 0.1 * 866 / 2, about 43 pixels. The clamp keeps distant ones at one pixel
// or more.
constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform float uPointScale;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    gl_PointSize = clamp(aNormal.x * uPointScale / max(gl_Position.w, 1e-4), 1.0, 256.0);
    vColor = aColor;
})";

// Cuts the square sprite to a disc and softens its edge. r is the squared distance from the
// centre, 1 at the rim: halfway out it is 0.25 and the alpha factor is 1 - 0.0625, about 0.94.
constexpr const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord - vec2(0.5);
    float r = dot(d, d) * 4.0;
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
})";

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
})";

// Mode 2 reads the texture's red channel as glyph coverage and takes the colour from the vertex;
// the other modes multiply texture and vertex colour. DrawText passes 2, images pass 1 and mask
// shapes pass 0.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uMode == 2 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

// Full-screen passes between render textures: a copy, a blur along one axis (9 taps of a
// Gaussian), or a blur along both at once; every result times a tint.
constexpr const char* kBlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPos.xy, 0.0, 1.0);
    vUv = aUv;
})";

// The one-axis weights add up to 1 (0.227 plus twice 0.386), so mode 1 needs no division; mode 2
// sums its 81 products and divides. In mode 3, heights 0.5 on the left and 0.6 on the right at
// strength 8 give an x slope of -0.8, so the normal leans away from the rising side.
constexpr const char* kBlitFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform int uMode;   // 0 copy, 1 blur along uStep, 2 blur along both axes of uStep, 3 height to normal, 4-6 face looks
uniform vec2 uStep;  // texels between taps
uniform vec4 uTint;
uniform float uStrength;  // mode 3: how steep a step of the height makes the normal
out vec4 fragColor;
const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
// The face filters' looks: 4 an old brown film with a vignette and scratches, 5 a heat camera's
// false colours, 6 a grainy green night-vision scope.
vec4 FaceFilter(int mode, vec2 uv) {
    vec3 c = texture(uTex, uv).rgb;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    float edge = 1.0 - smoothstep(0.35, 0.85, length(uv - 0.5));
    float grain = fract(sin(dot(uv * 913.7, vec2(12.9898, 78.233))) * 43758.5453);
    if (mode == 4) {
        vec3 sepia = vec3(l * 1.07 + 0.06, l * 0.86 + 0.03, l * 0.62);
        float scratch = step(0.996, fract(sin(floor(uv.x * 220.0) * 91.7) * 437.5)) * 0.25;
        return vec4((sepia + scratch) * mix(0.55, 1.0, edge), 1.0);
    }
    if (mode == 5) {
        vec3 heat = l < 0.33 ? mix(vec3(0.05, 0.0, 0.35), vec3(0.7, 0.0, 0.6), l / 0.33)
                  : l < 0.66 ? mix(vec3(0.7, 0.0, 0.6), vec3(1.0, 0.55, 0.0), (l - 0.33) / 0.33)
                             : mix(vec3(1.0, 0.55, 0.0), vec3(1.0, 1.0, 0.75), (l - 0.66) / 0.34);
        return vec4(heat, 1.0);
    }
    float scope = 1.0 - smoothstep(0.42, 0.5, length((uv - 0.5) * vec2(1.0, 1.6)));
    vec3 green = vec3(0.15, 1.0, 0.25) * (l * 1.6 + 0.08 + (grain - 0.5) * 0.15);
    return vec4(green * scope, 1.0);
}
void main() {
    vec4 c;
    if (uMode == 1) {
        c = texture(uTex, vUv) * w[0];
        for (int i = 1; i < 5; ++i) {
            c += texture(uTex, vUv + uStep * float(i)) * w[i];
            c += texture(uTex, vUv - uStep * float(i)) * w[i];
        }
    } else if (uMode == 2) {
        c = vec4(0.0);
        float total = 0.0;
        for (int y = -4; y <= 4; ++y)
            for (int x = -4; x <= 4; ++x) {
                float k = w[abs(x)] * w[abs(y)];
                c += texture(uTex, vUv + uStep * vec2(x, y)) * k;
                total += k;
            }
        c /= total;
    } else if (uMode == 3) {
        // A height picture (grey) turned into a normal map: the slopes between the neighbours.
        float l = texture(uTex, vUv - vec2(uStep.x, 0.0)).r, r = texture(uTex, vUv + vec2(uStep.x, 0.0)).r;
        float d = texture(uTex, vUv - vec2(0.0, uStep.y)).r, u = texture(uTex, vUv + vec2(0.0, uStep.y)).r;
        // Black is where the height camera saw nothing: no slope into or out of it.
        float m = min(min(min(l, r), min(d, u)), texture(uTex, vUv).r);
        c = m <= 0.0 ? vec4(0.5, 0.5, 1.0, 1.0)
                     : vec4(normalize(vec3((l - r) * uStrength, (d - u) * uStrength, 1.0)) * 0.5 + 0.5, 1.0);
    } else if (uMode >= 4) {
        c = FaceFilter(uMode, vUv);
    } else {
        c = texture(uTex, vUv);
    }
    fragColor = c * uTint;
})";

// Shader names with a meaning of their own here.
constexpr std::string_view kShadowGroundShader = "AR/ShadowGround";  // shows a shadow picture
constexpr std::string_view kUnlitTextureShader = "Unlit/Texture";    // its picture as it is, unlit
constexpr std::string_view kHeightToNormalShader = "Hidden/HeightmapToNormal";  // a blit: height to normal map
constexpr std::string_view kTerrainHeightShader = "Hidden/TerrainHeight";       // a replacement: heights in grey
constexpr std::string_view kMarsTerrainShader = "Redvale/MarsTerrain";          // lit through its normal maps
// The spelling is part of the property name looked up on the material. `_Strength` is a different
// property, which Blit reads for the steepness of normals.
constexpr const char* kStrengthProperty = "_Strenght";              // an effect's blur radius in taps

// The face filters' full-screen looks by shader name: the blit shader's mode, 0 for none.
int FaceFilterLook(std::string_view shader) {
    if (shader == "FaceFilter/Sepia") return 4;
    if (shader == "FaceFilter/Thermal") return 5;
    if (shader == "FaceFilter/NightVision") return 6;
    // Blit replaces its mode only for a non-zero look, so 0 leaves the choice made from the pass
    // alone.
    return 0;
}

// Returns the shader name even when compiling fails; the failure is logged here and then shows
// again when Link links the program.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(Str("Desktop renderer: shader does not compile: ", log));
    }
    return shader;
}

// Returns the program even if linking failed, after logging it. Both shaders can be deleted at
// once: GL keeps an attached shader until its program is deleted.
unsigned Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::LogError(Str("Desktop renderer: shader program does not link: ", log));
    }
    return program;
}

// Looks the name up on each call. A uniform the program lacks gives -1, which the glUniform calls
// ignore. Those calls act on the bound program, so `program` must be in use when the location is
// used.
GLint U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

glm::vec4 V(const Color& c) noexcept { return {c.r, c.g, c.b, c.a}; }

// A vector holding the marker's world x, world z and radius in its x, y and z.
constexpr const char* kMarkerProperty = "_MarkerPosition";

// The simulated room's look.
constexpr glm::vec4 kRoomAir(0.78f, 0.80f, 0.83f, 1.0f);
constexpr glm::vec4 kPlaneFill(0.35f, 0.85f, 1.0f, 0.12f);
constexpr glm::vec4 kPlaneEdge(0.55f, 0.92f, 1.0f, 0.9f);
constexpr glm::vec4 kFeaturePoint(1.0f, 0.86f, 0.25f, 0.95f);
constexpr float kPlaneLift = 0.003f;        // above the surface it stands for, so it is not hidden
// The diameter of the dot, before the scale of the cloud's parent is applied.
constexpr float kFeaturePointSize = 0.012f;  // metres

// Where a ray from `c` (in the unit square) at `angle` leaves the square.
glm::vec2 SquareExit(glm::vec2 c, float angle) noexcept {
    // Takes the nearest of the sides the ray heads for. From (0.5, 0.5) at angle 0, t is 0.5 and
    // the exit is (1, 0.5). Directions within 1e-6 of zero are skipped: from corner (0, 0)
    // straight up, the cosine comes out about -4e-8, and dividing by it would give t 0 and fold
    // the ray onto the corner.
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return glm::clamp(c + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

// Appends exactly six vertices, two triangles sharing the diagonal from p0 to p1. p0 gets uv0 and
// p1 gets uv1; the normals stay zero. DrawUiObject relies on the count of six when it redraws a
// mask's shape.
void Quad(std::vector<GlRenderer::Vertex>& out, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
          const glm::vec4& color) {
    const GlRenderer::Vertex a{{p0.x, p0.y, 0}, {}, {uv0.x, uv0.y}, color}, b{{p0.x, p1.y, 0}, {}, {uv0.x, uv1.y}, color},
        c{{p1.x, p1.y, 0}, {}, {uv1.x, uv1.y}, color}, d{{p1.x, p0.y, 0}, {}, {uv1.x, uv0.y}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// Needs a current GL context, because it compiles the shaders and creates the buffers straight
// away. The offscreen target is left to the first DrawFrame, which knows the size.
GlRenderer::GlRenderer() : _glyphs(std::make_unique<GlyphAtlas>()), _ribbons(std::make_unique<RibbonBuilder>()) {
    _worldProgram = Link(kWorldVertex, kWorldFragment);
    _pointProgram = Link(kPointVertex, kPointFragment);
    _uiProgram = Link(kUiVertex, kUiFragment);
    _blitProgram = Link(kBlitVertex, kBlitFragment);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    // The vertex array remembers the element buffer and, for each attribute below, the layout and
    // the vertex buffer bound at that moment. Stream can therefore refill the buffers without
    // describing them again, provided this array is bound.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));

    // A single white texel leaves a colour unchanged when multiplied, so untextured things go
    // through the same shaders as textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Without this, core OpenGL ignores the gl_PointSize written by the point shader.
    glEnable(GL_PROGRAM_POINT_SIZE);
    // From here on Graphics holds a bare pointer to this renderer; the destructor takes it back.
    Graphics::SetDevice(this);
}

GlRenderer::~GlRenderer() {
    // Cleared only if it still points here, so a renderer registered later keeps its place.
    if (Graphics::Device() == this) Graphics::SetDevice(nullptr);
    _glyphs.reset();  // deletes its texture while the context lives
    for (auto& [key, image] : _gpuImages) {
        glDeleteFramebuffers(1, &image.fbo);
        glDeleteTextures(1, &image.texture);
        glDeleteRenderbuffers(1, &image.depthStencil);
    }
    for (auto& [key, entry] : _textures) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &_white);
    // These three stay 0 until EnsureTarget first runs, which may not have happened if no frame
    // was drawn.
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ebo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_worldProgram);
    glDeleteProgram(_pointProgram);
    glDeleteProgram(_uiProgram);
    glDeleteProgram(_blitProgram);
}

// Reallocates storage when the size changes and keeps the same GL names, so _fbo stays valid for
// whoever binds it. With an unchanged size it returns at once without binding anything, which is
// why DrawFrame binds the framebuffer itself.
void GlRenderer::EnsureTarget(int width, int height) {
    if (_fbo && width == _width && height == _height) return;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_colorBuffer);
        glGenRenderbuffers(1, &_depthStencil);
    }
    _width = width;
    _height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Desktop renderer: the offscreen framebuffer is incomplete");
}

void GlRenderer::DrawFrame(int width, int height) {
    // A window can have no area; GL targets and the aspect ratio in BeginWorld need at least one
    // pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    EnsureTarget(width, height);
    DropUnownedTextures();  // once a frame: textures whose images are gone
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glBindVertexArray(_vao);
    glEnable(GL_BLEND);
    // Alpha is blended with a source factor of one so that it accumulates coverage. Drawing alpha
    // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; with the colour's factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    Camera* main = Camera::Main();
    if (main && !main->ImageEffects().empty())
        DrawWorldThroughEffects(*main, width, height);
    else
        DrawWorld(width, height);
    DrawCanvases(width, height);
    // Lets ReadBack and ReadInto answer from now on; before this the target has no picture to
    // give.
    _drawn = true;
}

// Copies the offscreen picture to the window's back buffer, stretched with linear filtering if the
// sizes differ. The swap is up to the caller. Nothing happens before the first DrawFrame has made
// the target.
void GlRenderer::PresentToWindow(int windowWidth, int windowHeight) {
    if (!_fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds the offscreen target for both reading and drawing again, so later GL work does not
    // land in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

// Copies the last drawn frame into a new texture, or returns null before there is one.
// glReadPixels delivers the bottom row first and waits for the GPU to finish, so it costs time in
// a running frame.
std::shared_ptr<Texture2D> GlRenderer::ReadBack() const {
    if (!_drawn) return nullptr;
    auto texture = std::make_shared<Texture2D>(_width, _height);
    std::vector<Color32> pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& p : pixels) p.a = 255;  // the screen itself is opaque
    (void)texture->SetPixels32(pixels);
    return texture;
}

// Same picture as ReadBack, but into the caller's buffer, which is resized only when the frame's
// byte count changes: 100 by 50 pixels need 20000 bytes. On false, the buffer and both sizes are
// left as they were.
bool GlRenderer::ReadInto(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!_drawn) return false;
    width = _width;
    height = _height;
    const size_t bytes = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    if (rgba.size() != bytes) rgba.resize(bytes);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Four bytes a pixel with alpha last, so the alpha bytes are at 3, 7, 11 and so on.
    for (size_t i = 3; i < bytes; i += 4) rgba[i] = 255;  // the screen itself is opaque
    return true;
}

// Replaces the contents of the shared vertex buffer, and of the index buffer when indices are
// given. GL copies the data, so callers may reuse their vectors at once, but the matching draw
// call must come before the next Stream. The index upload goes to the buffer recorded in _vao,
// which must be bound.
void GlRenderer::Stream(std::span<const Vertex> vertices, const std::vector<unsigned>* indices) {
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    if (indices)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(unsigned)),
                     indices->data(), GL_STREAM_DRAW);
}

// Gives the GL texture for an image, uploading when needed, and leaves it bound on the active unit
// when it returns a cached or new one. Null or empty images give the white texel. New pixels
// written into the same storage are noticed through `version` alone, so a caller that rewrites an
// image in place must pass a new number.
unsigned GlRenderer::Upload(const std::shared_ptr<const Texture2D>& texture, uint64_t version) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return _white;
    TextureEntry& e = _textures[texture.get()];
    if (e.owner.lock() != texture) {  // a new texture at a reused address
        if (e.id) glDeleteTextures(1, &e.id);
        // Resetting the entry clears the stored pixel pointer and size, so the full upload below
        // is taken and not the in-place rewrite.
        e = TextureEntry{texture, 0, nullptr, 0, 0, 0};
    }
    const auto pixels = texture->GetPixels32();
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // The address of the pixel data and the size identify the storage. If both match and the
    // version is the same, neither branch runs and nothing is sent to the GPU.
    const bool sameStorage = e.pixels == pixels.data() && e.width == texture->Width() && e.height == texture->Height();
    if (sameStorage && e.version != version) {
        // New pixels in the same image (the next video picture): rewrite them in place.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        e.version = version;
    } else if (!sameStorage) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        e.version = version;
        // Sampling settings are read along with new storage, not on in-place rewrites. The
        // minifying filter must be one without mipmaps: none are made, and GL's default filter
        // would leave the texture incomplete.
        const GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = texture->wrapMode == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                           : texture->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                           : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        e.pixels = pixels.data();
        e.width = texture->Width();
        e.height = texture->Height();
    }
    return e.id;
}

// Deletes the GL objects of images whose last owner has gone. It runs at the start of a frame with
// the context current. Until then a new image may get a dead one's address, which Upload,
// GpuTarget and GpuPicture detect by comparing the owner.
void GlRenderer::DropUnownedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();)
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    for (auto it = _gpuImages.begin(); it != _gpuImages.end();)
        if (it->second.owner.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.texture);
            glDeleteRenderbuffers(1, &it->second.depthStencil);
            it = _gpuImages.erase(it);
        } else {
            ++it;
        }
}

// Finds or makes the framebuffer behind a render texture, with colour in a texture and depth with
// stencil in a renderbuffer. It binds the framebuffer only when it has to allocate, so callers
// bind it themselves afterwards.
GlRenderer::GpuImage& GlRenderer::GpuTarget(const std::shared_ptr<RenderTexture>& image) {
    GpuImage& g = _gpuImages[image.get()];
    if (g.owner.lock() != image) {  // a new render texture at a reused address
        if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
        if (g.texture) glDeleteTextures(1, &g.texture);
        if (g.depthStencil) glDeleteRenderbuffers(1, &g.depthStencil);
        g = GpuImage{};
        g.owner = image;
    }
    // Sizes are raised to 1 here and stored that way, so an image of zero width compares equal
    // next time and is not reallocated on each call.
    const int w = std::max(image->Width(), 1), h = std::max(image->Height(), 1);
    if (g.fbo && g.width == w && g.height == h) return g;
    if (!g.fbo) {
        glGenFramebuffers(1, &g.fbo);
        glGenTextures(1, &g.texture);
        glGenRenderbuffers(1, &g.depthStencil);
    }
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps exist for a render target, so a plain linear filter is required. Clamping keeps
    // blur taps near one edge from picking up the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Desktop renderer: a render texture's framebuffer is incomplete");
    g.width = w;
    g.height = h;
    // Fresh storage has undefined contents; GpuPicture withholds it until something has been
    // drawn.
    g.drawn = false;
    return g;
}

// Returns the entry only if it belongs to this very image and has been drawn into. Null input is
// allowed, and BindTerrainMaps makes use of that. Comparing the owner stops a new image at a
// reused address from showing the old one's picture.
const GlRenderer::GpuImage* GlRenderer::GpuPicture(const RenderTexture* image) const {
    if (!image) return nullptr;
    const auto it = _gpuImages.find(image);
    if (it == _gpuImages.end() || !it->second.drawn || it->second.owner.lock().get() != image) return nullptr;
    return &it->second;
}

// Prefers what the GPU drew, then a picture supplied from the CPU, then the caller's `blank`.
// Callers pick the blank to suit: white for a shadow ground means no shadow, and a flat normal
// means no bumps.
unsigned GlRenderer::RenderTexturePicture(const RenderTexture& texture, unsigned blank) {
    if (const GpuImage* picture = GpuPicture(&texture)) return picture->texture;
    if (texture.CpuImage()) return RenderTextureImage(texture);
    return blank;
}

// Draws one quad over the whole viewport of whatever framebuffer is bound, so the caller sets both
// first. Blending is off, so the result replaces what was there. Blending and depth writes are
// turned back on at the end, while the depth, scissor and stencil tests stay off. The normal map
// strength for mode 3 is not a parameter and must already be set.
void GlRenderer::FullScreenPass(unsigned texture, int mode, glm::vec2 step, const glm::vec4& tint) {
    glUseProgram(_blitProgram);
    glUniform1i(U(_blitProgram, "uTex"), 0);
    glUniform1i(U(_blitProgram, "uMode"), mode);
    glUniform2f(U(_blitProgram, "uStep"), step.x, step.y);
    glUniform4fv(U(_blitProgram, "uTint"), 1, glm::value_ptr(tint));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vao);
    _vertices.clear();
    // The corners are in clip coordinates, which the blit's vertex shader passes through without a
    // matrix.
    Quad(_vertices, {-1.0f, -1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f));
    Stream(_vertices, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
}

// Copies or filters `source` into `destination`; the material and pass choose how. Image effects
// reach this while a frame is being drawn, so it ends by binding the frame's framebuffer again.
// The viewport stays at the destination's size, and callers that go on drawing must set it.
void GlRenderer::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                      const Material* material, int pass) {
    if (!source || !destination) return;  // the screen is drawn with the frame
    // A source that is neither a render texture nor a plain picture is drawn as white.
    unsigned texture = _white;
    if (const auto* image = dynamic_cast<const RenderTexture*>(source.get()))
        texture = RenderTexturePicture(*image, _white);
    else if (auto picture = std::dynamic_pointer_cast<const Texture2D>(source))
        texture = Upload(picture);
    GpuImage& target = GpuTarget(destination);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.width, target.height);
    // Passes 0 and 1 of a material blur along x and along y, pass 2 along both; the whole
    // material (pass -1) tints by its colour. `_Strenght` widens a blur (taps apart, default 1).
    int mode = 0;
    glm::vec2 step(0.0f);
    glm::vec4 tint(1.0f);
    if (material) {
        // Strength spreads the taps, it does not add more: on a source 512 wide, 2 puts them 2/512
        // apart. Zero puts them all on the same texel, which leaves the picture unblurred, and
        // negative values are raised to zero.
        const float strength = material->HasProperty(kStrengthProperty) ? std::max(material->GetFloat(kStrengthProperty), 0.0f) : 1.0f;
        const glm::vec2 texel(strength / static_cast<float>(std::max(source->Width(), 1)),
                              strength / static_cast<float>(std::max(source->Height(), 1)));
        if (material->ShaderName() == kHeightToNormalShader) {
            const float steepness = material->HasProperty("_Strength") ? material->GetFloat("_Strength") : 8.0f;
            // The value belongs to the program and survives until FullScreenPass uses it. The
            // program must be bound first, since glUniform writes to the bound one.
            glUseProgram(_blitProgram);
            glUniform1f(U(_blitProgram, "uStrength"), steepness);
            mode = 3;
            step = {1.0f / static_cast<float>(std::max(source->Width(), 1)), 1.0f / static_cast<float>(std::max(source->Height(), 1))};
        } else if (pass == 0) mode = 1, step = {texel.x, 0.0f};
        else if (pass == 1) mode = 1, step = {0.0f, texel.y};
        else if (pass == 2) mode = 2, step = texel;
        else if (material->HasProperty("_Color")) tint = V(material->GetColor("_Color"));
        // Checked last, so a face filter's look wins over the blur the pass number would have
        // chosen.
        if (const int look = FaceFilterLook(material->ShaderName()); look != 0) mode = look;
    }
    FullScreenPass(texture, mode, step, tint);
    // Without this mark GpuPicture would hide the result, and a reader would get a blank.
    target.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

// Draws the meshes a camera sees into its target texture; lines, particles, the room and stencil
// openings are left out. It collects into the same _passes that DrawWorld uses, so neither may
// rely on lists gathered by the other.
void GlRenderer::RenderCamera(Camera& camera, std::string_view replacementShader) {
    if (!camera.targetTexture) return;  // a camera on the screen is drawn with the frame
    GpuImage& target = GpuTarget(camera.targetTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glBindVertexArray(_vao);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, target.width, target.height);
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    // glClear obeys the depth mask, so depth writes must be on for the depth clear below to work.
    glDepthMask(GL_TRUE);
    // With clear flags Nothing or Depth, the target keeps the colours of its last drawing; depth
    // and stencil are cleared either way.
    const bool clearColor = camera.clearFlags != CameraClearFlags::Nothing && camera.clearFlags != CameraClearFlags::Depth;
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0u) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const glm::mat4 view = camera.WorldToCameraMatrix();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
    // The last column of the inverted view matrix is the eye's position in the world.
    _passes.Collect(&camera, glm::vec3(glm::inverse(view)[3]));
    SetLights();
    // A replacement shader draws every caster as a dark silhouette on the camera's clear colour.
    _heightCasters = replacementShader == kTerrainHeightShader;
    // Another non-empty replacement name than the height one means silhouettes. DrawMeshes turns
    // these two members into uniforms, and they are reset below so the next ordinary draw is not
    // affected.
    _flatCasters = !replacementShader.empty() && !_heightCasters;
    glUseProgram(_worldProgram);
    DrawMeshes(_passes.opaque, viewProjection);
    DrawMeshes(_passes.seeThrough, viewProjection);
    _flatCasters = false;
    _heightCasters = false;
    glDisable(GL_DEPTH_TEST);
    target.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

// Draws the world into one image and passes it back and forth between two as the effects run. With
// one effect the result ends in _effectImage, with two it is back in _sceneImage. After each swap
// `source` is the newest picture, so it is the one copied to the frame.
void GlRenderer::DrawWorldThroughEffects(Camera& camera, int width, int height) {
    for (std::shared_ptr<RenderTexture>* image : {&_sceneImage, &_effectImage})
        if (!*image || (*image)->Width() != width || (*image)->Height() != height)
            *image = std::make_shared<RenderTexture>(width, height, 24);
    GpuImage& scene = GpuTarget(_sceneImage);
    GpuTarget(_effectImage);
    // Bound again here because GpuTarget may just have bound the effect image's framebuffer while
    // allocating it.
    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    DrawWorld(width, height);
    // DrawWorld does not know which target it drew to, so the mark is set here; otherwise the
    // first effect would read a blank.
    scene.drawn = true;
    // Each effect reads the picture so far and writes the other image; its blits run here.
    std::shared_ptr<RenderTexture> source = _sceneImage, destination = _effectImage;
    const std::vector<ImageEffect*>& effects = camera.ImageEffects();
    for (size_t i = 0; i < effects.size(); ++i) {
        effects[i]->OnRenderImage(source, destination);
        std::swap(source, destination);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    const GpuImage* picture = GpuPicture(source.get());
    FullScreenPass(picture ? picture->texture : _white, 0, glm::vec2(0.0f), glm::vec4(1.0f));
    // The frame's own depth and stencil still hold the last frame, because the world went into the
    // other image. DrawCanvases draws where the stencil is 0, so leftovers would cut holes in the
    // UI. The write mask must be full for the clear to reach the stencil bits.
    glStencilMask(0xFF);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

unsigned GlRenderer::RenderTextureImage(const RenderTexture& texture) {
    // The image's version goes along, so Upload notices a new picture written into the same
    // storage.
    if (const std::shared_ptr<const Texture2D> image = texture.CpuImage()) return Upload(image, texture.CpuImageVersion());
    // Nothing drawn into it yet: an empty picture reads black, as a fresh render target does.
    if (!_black) {
        auto black = std::make_shared<Texture2D>(1, 1);
        black->SetPixel32(0, 0, Color32{0, 0, 0, 255});
        _black = std::move(black);
    }
    return Upload(_black);
}

// Loads a sprite on first use and keeps it in _sprites by path. The cache owns the picture, so the
// GL texture behind it is not swept while this renderer lives.
unsigned GlRenderer::SpriteTexture(const std::string& path) {
    auto it = _sprites.find(path);
    if (it == _sprites.end()) {
        std::shared_ptr<const Texture2D> loaded;
        const TextResult read = path.empty() ? TextResult::Fail("no file named") : Resources::LoadSpritePicture(path);
        if (read) {
            // The resource comes back as text, but its bytes are the undecoded image file.
            const auto* data = reinterpret_cast<const uint8_t*>(read.text->data());
            auto texture = std::make_shared<Texture2D>();
            if (texture->LoadImage(std::span(data, read.text->size()))) loaded = texture;
        }
        if (!loaded)
            Debug::LogWarning(Str("Desktop renderer: cannot load the image '", path, "'; drawn flat",
                                  read ? std::string(" (not a PNG it can decode)") : Str(" (", read.error, ")")));
        // A failure is stored too, as null, so a missing file is tried and logged once and is
        // drawn white from then on.
        it = _sprites.emplace(path, loaded).first;
    }
    return it->second ? Upload(it->second) : _white;
}

// Draws everything but the canvases into the framebuffer that is bound, which may be the frame's
// or the effects' scene image. SetLights must come before DrawRoom, which relies on the uniforms
// it resets.
void GlRenderer::DrawWorld(int width, int height) {
    const WorldView view = BeginWorld(width, height);
    _passes.Collect(view.camera, view.eye);
    SetLights();
    if (view.room) {
        // The room is the camera picture: behind the scene whatever its depth, so content that
        // dips below the table top still shows, as it does on the phone.
        DrawRoom(view.viewProjection, view.sessionToWorld);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Opaque meshes first; see-through ones after them, farthest first and writing no depth, so
    // what is behind them shows whatever order the scene holds them in.
    glUseProgram(_worldProgram);
    // The openings come before the meshes because masked meshes compare against the marks they
    // leave in the stencil buffer.
    DrawStencilOpenings(view.viewProjection);
    glDepthMask(GL_TRUE);
    DrawMeshes(_passes.opaque, view.viewProjection);
    // The depth test stays on, so opaque things still hide these. Were they to write depth, a near
    // pane of glass could reject what is drawn after it.
    glDepthMask(GL_FALSE);
    DrawMeshes(_passes.seeThrough, view.viewProjection);
    glDepthMask(GL_TRUE);
    if (!_passes.stencilWriters.empty()) {
        // The canvases' masks start from a clear stencil.
        glDisable(GL_STENCIL_TEST);
        // DrawStencilOpenings left the stencil write mask at zero, and glClear obeys it, so it has
        // to be opened before the clear.
        glStencilMask(0xFF);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    // DrawStrips sets uniforms without binding a program, so it has to come while the world
    // program is still in use; DrawParticles switches to the point program.
    DrawStrips(view);
    DrawParticles(view);
    // Found planes and points are on the default layer: a camera that sees only a 360° photo hides them.
    if (view.room && (!view.camera || (view.camera->cullingMask & 1) != 0))
        DrawTrackables(view.viewProjection, view.pointScale);
    // DrawParticles turned depth writes off, and they stay off through DrawTrackables.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    // The camera may have drawn to a part of the target; the canvases need the full size again.
    glViewport(0, 0, width, height);
}

// Works out the camera matrices and viewport, clears the target and returns what the later steps
// need. Without a main camera it uses a fixed view.
GlRenderer::WorldView GlRenderer::BeginWorld(int width, int height) {
    WorldView v;
    v.camera = Camera::Main();
    glm::mat4 view(1.0f), projection(1.0f);
    glm::vec4 clear(0.12f, 0.12f, 0.14f, 1.0f);
    int vx = 0, vy = 0, vw = width, vh = height;
    if (const Camera* camera = v.camera) {
        // The camera's rect is in fractions of the target: x 0.5 on 1080 pixels starts at 540.
        // Width and height are kept to at least one pixel.
        vx = static_cast<int>(camera->rect.x * static_cast<float>(width));
        vy = static_cast<int>(camera->rect.y * static_cast<float>(height));
        vw = std::max(1, static_cast<int>(camera->rect.width * static_cast<float>(width)));
        vh = std::max(1, static_cast<int>(camera->rect.height * static_cast<float>(height)));
        view = camera->WorldToCameraMatrix();
        projection = camera->ProjectionMatrix();
        if (camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox)
            clear = glm::vec4(glm::vec3(V(camera->backgroundColor)), 1.0f);
    } else {
        // No camera yet: a room-like view of the origin, so the floor grid shows where things are.
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        // Left-handed, with depth from -1 to 1, which is the clip range OpenGL uses by default.
        projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.1f, 100.0f);
        view = glm::lookAtLH(glm::vec3(0.0f, 1.2f, -2.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // In AR the room is the picture behind the scene, where the phone shows its camera's.
    v.room = ARSimulation::SessionToWorld(v.sessionToWorld);
    if (v.room) clear = kRoomAir;
    // glClear ignores the viewport but obeys the scissor and the write masks, so these are reset
    // first to clear the whole target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // A room counts as a full background, so the colour is cleared even if the camera asks for
    // Nothing.
    const bool clearColor = v.room || !v.camera || v.camera->clearFlags != CameraClearFlags::Nothing;
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0u) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    v.viewProjection = projection * view;
    v.eye = glm::vec3(glm::inverse(view)[3]);
    // Pixels per world unit at depth 1, used to size points. With a viewport 1000 high and a 60
    // degree view, projection[1][1] is 1.732 and the scale is 866.
    v.pointScale = static_cast<float>(vh) * projection[1][1] * 0.5f;
    if (!v.camera && !v.room) DrawGrid(v.viewProjection);
    return v;
}

// Sends the collected lights to the world program and puts its special modes back to off. Uniforms
// keep their values between draws, so this gives DrawRoom and the meshes a known start. It leaves
// the program bound and texture unit 0 active.
void GlRenderer::SetLights() {
    // Directional lights (up to four); others count as directional along their forward axis.
    std::array<glm::vec3, RenderPasses::kMaxLights> dirs{}, colors{};
    size_t count = 0;
    for (const Light* light : _passes.lights) {
        dirs[count] = glm::normalize(light->GetTransform().Forward());
        // A negative intensity counts as zero, so a light cannot darken the scene.
        colors[count] = glm::vec3(V(light->color)) * std::max(light->intensity, 0.0f);
        ++count;
    }
    // With no lights collected, one default light shines down at a slant, so shapes can still be
    // told apart.
    if (count == 0) {
        dirs[0] = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
        colors[0] = glm::vec3(0.8f);
        count = 1;
    }
    glUseProgram(_worldProgram);
    glUniform1i(U(_worldProgram, "uTex"), 0);
    glUniform3f(U(_worldProgram, "uAmbient"), 0.35f, 0.35f, 0.38f);
    glUniform1i(U(_worldProgram, "uLightCount"), static_cast<int>(count));
    glUniform4f(U(_worldProgram, "uMarker"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform4f(U(_worldProgram, "uFlat"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform1i(U(_worldProgram, "uShadowGround"), 0);
    glUniform1i(U(_worldProgram, "uHeightOut"), 0);
    glUniform1i(U(_worldProgram, "uTerrain"), 0);
    // Fixes the terrain maps to texture units 1 and 2, where BindTerrainMaps binds them; unit 0
    // stays the main texture.
    glUniform1i(U(_worldProgram, "uHeightNormal"), 1);
    glUniform1i(U(_worldProgram, "uDetailNormal"), 2);
    glUniform3fv(U(_worldProgram, "uLightDir"), static_cast<GLsizei>(count), glm::value_ptr(dirs[0]));
    glUniform3fv(U(_worldProgram, "uLightColor"), static_cast<GLsizei>(count), glm::value_ptr(colors[0]));
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawStencilOpenings(const glm::mat4& vp) {
    // Returning here leaves the stencil test off, so scenes without openings draw as if there were
    // no masks.
    if (_passes.stencilWriters.empty()) return;
    // The openings mark their pixels with their reference and draw nothing: no colour, no depth,
    // but hidden behind what already stands in front of them.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // The reference is written only where the depth test passes too; elsewhere the old value
    // stays.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Makes DrawMeshes pass the opening's own reference with a test that always succeeds;
    // otherwise it would compare as for a masked mesh.
    _stencilWriting = true;
    DrawMeshes(_passes.stencilWriters, vp);
    _stencilWriting = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // The stencil test stays on but writes are shut off, so the meshes that follow can read the
    // marks without changing them. DrawWorld undoes both afterwards.
    glStencilMask(0x00);
}

// Draws the renderers in the order given, uploading each mesh anew. The caller binds the world
// program and sets depth writes; the member flags for stencil, silhouettes and heights change how
// a mesh is shown. A mesh that is missing, empty or has a bad index is skipped and the rest go on.
void GlRenderer::DrawMeshes(const std::vector<MeshRenderer*>& renderers, const glm::mat4& vp) {
    std::vector<Vertex>& vertices = _vertices;
    std::vector<unsigned>& indices = _indices;
    for (MeshRenderer* renderer : renderers) {
        GameObject& object = renderer->GetGameObject();
        const MeshFilter* filter = object.GetComponent<MeshFilter>();
        const std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
        if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) continue;
        const size_t n = mesh->vertices.size();
        indices.clear();
        // One index out of range, or a count that is not a multiple of 3, rejects the whole mesh,
        // since drawing it could make the GPU read past the vertex buffer.
        bool valid = mesh->triangles.size() % 3 == 0;
        for (int i : mesh->triangles) {
            if (i < 0 || static_cast<size_t>(i) >= n) valid = false;
            indices.push_back(static_cast<unsigned>(i));
        }
        if (!valid) continue;
        const std::vector<glm::vec3>* normals = &mesh->normals;
        Mesh withNormals;
        // Normals that do not match the vertex count are worked out on a local copy, so the shared
        // mesh is left as it was. This repeats on each draw of such a mesh.
        if (mesh->normals.size() != n) {
            withNormals.vertices = mesh->vertices;
            withNormals.triangles = mesh->triangles;
            withNormals.RecalculateNormals();
            normals = &withNormals.normals;
        }
        vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            vertices[i].position = mesh->vertices[i];
            vertices[i].normal = (*normals)[i];
            // Missing texture coordinates become (0, 0) and missing colours white, which leaves
            // the material's colour unchanged.
            vertices[i].uv = i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0.0f);
            vertices[i].color = i < mesh->colors.size() ? V(mesh->colors[i]) : glm::vec4(1.0f);
        }
        const std::shared_ptr<Material> material = renderer->SharedMaterial();
        if (_stencilWriting) {
            glStencilFunc(GL_ALWAYS, StencilRef(material.get()), 0xFF);
        } else if (!_passes.stencilWriters.empty()) {
            // A masked mesh shows only where an opening of its reference marked the screen.
            const int mask = _passes.MaskOf(*renderer);
            // A mask of 0 means the mesh is not masked and passes everywhere. This must be set for
            // unmasked meshes as well, or they would inherit the test of the one before.
            glStencilFunc(mask != 0 ? GL_EQUAL : GL_ALWAYS, mask, 0xFF);
        }
        const glm::mat4 model = object.GetTransform().LocalToWorldMatrix();
        glUniformMatrix4fv(U(_worldProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(vp * model));
        // The inverse transpose keeps normals at right angles to a surface under uneven scale:
        // with x doubled, a normal (1, 1, 0) becomes (0.5, 1, 0), not (2, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(U(_worldProgram, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniformMatrix4fv(U(_worldProgram, "uModel"), 1, GL_FALSE, glm::value_ptr(model));
        // A ground with a marker (the landing area) is its `_BaseColor`; `_Color` is the marker's.
        const bool marked = material && material->HasProperty("_BaseColor");
        const glm::vec4 marker = marked && material->HasProperty(kMarkerProperty) ? material->GetVector(kMarkerProperty)
                                                                                  : glm::vec4(0.0f);
        const glm::vec4 color = V(SurfaceColor(material.get()));
        glUniform4fv(U(_worldProgram, "uColor"), 1, glm::value_ptr(color));
        // The radius sits in z, and zero switches the marker off in the shader. It is written for
        // unmarked meshes too, so a marker does not carry over from the ground to the next mesh.
        glUniform4f(U(_worldProgram, "uMarker"), marker.x, marker.y, std::max(marker.z, 0.0f), 0.0f);
        glUniform4fv(U(_worldProgram, "uMarkerColor"), 1, glm::value_ptr(marked ? V(material->GetColor("_Color")) : glm::vec4(0.0f)));
        const glm::vec4 highlight = material ? V(material->GetColor("_HighlightColor")) : glm::vec4(0.0f);
        glUniform4fv(U(_worldProgram, "uHighlight"), 1, glm::value_ptr(highlight));
        const bool shadowGround = material && material->ShaderName() == kShadowGroundShader;
        const bool unlit = material && material->ShaderName() == kUnlitTextureShader;
        glUniform1i(U(_worldProgram, "uLit"), unlit ? 0 : 1);
        glUniform1i(U(_worldProgram, "uShadowGround"), shadowGround ? 1 : 0);
        // An alpha of 1 makes the shader return black at once, ahead of its other modes.
        glUniform4f(U(_worldProgram, "uFlat"), 0.0f, 0.0f, 0.0f, _flatCasters ? 1.0f : 0.0f);
        glUniform1i(U(_worldProgram, "uHeightOut"), _heightCasters ? 1 : 0);
        const bool terrain = material && !_heightCasters && material->ShaderName() == kMarsTerrainShader;
        glUniform1i(U(_worldProgram, "uTerrain"), terrain ? 1 : 0);
        // The height map is centred on the object's position, so the terrain's maps move with it.
        if (terrain) BindTerrainMaps(*material, object.GetTransform().Position());
        unsigned tex = _white;
        glm::vec4 uvst(1.0f, 1.0f, 0.0f, 0.0f);
        if (material) {
            const std::shared_ptr<Texture> main = material->MainTexture();
            // A render texture shows what was drawn into it; a shadow ground with none yet shows no shadow.
            if (const auto* image = dynamic_cast<const RenderTexture*>(main.get()))
                tex = RenderTexturePicture(*image, shadowGround ? _white : RenderTextureImage(*image));
            else
                tex = Upload(std::dynamic_pointer_cast<const Texture2D>(main));
            uvst = glm::vec4(material->MainTextureScale(), material->MainTextureOffset());
        }
        glUniform4fv(U(_worldProgram, "uUvScaleOffset"), 1, glm::value_ptr(uvst));
        // Bound explicitly, because working out the fallback picture above may have left another
        // texture bound. Unit 0 is active here, as BindTerrainMaps returns to it.
        glBindTexture(GL_TEXTURE_2D, tex);
        Stream(vertices, &indices);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    }
}

// Binds the two normal maps and the numbers that place them. A map that is missing or not yet
// drawn is replaced by a flat normal, so the terrain is lit as level ground there.
void GlRenderer::BindTerrainMaps(const Material& material, const glm::vec3& centre) {
    // The height picture's normal map over the picture's width, the detail's repeating.
    const auto height = std::dynamic_pointer_cast<RenderTexture>(material.GetTexture("_HeightNormalMap"));
    const auto detail = std::dynamic_pointer_cast<RenderTexture>(material.GetTexture("_DetailNormalMap"));
    const unsigned flat = FlatNormal();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, height ? RenderTexturePicture(*height, flat) : flat);
    glActiveTexture(GL_TEXTURE2);
    const GpuImage* detailPicture = GpuPicture(detail.get());
    glBindTexture(GL_TEXTURE_2D, detailPicture ? detailPicture->texture : flat);
    // GpuTarget clamps its textures, but the detail has to repeat across the ground. The setting
    // belongs to the texture bound on unit 2 and is applied again on each call, which also covers
    // a reallocated target.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    const float size = material.HasProperty("_Size") ? material.GetFloat("_Size") : 100.0f;
    const float detailScale = material.HasProperty("_detailScale") ? material.GetFloat("_detailScale") : 0.4f;
    // The shader needs one over the width: with a size of 100, a point 25 units along x from the
    // centre reads the map at 25 * 0.01 + 0.5 = 0.75. The lower bound avoids dividing by zero.
    glUniform4f(U(_worldProgram, "uTerrainMap"), centre.x, centre.z, 1.0f / std::max(size, 1e-3f), detailScale);
    glUniform1f(U(_worldProgram, "uDetailOffset"), 0.1f * material.GetFloat("_DetailOffset"));
}

unsigned GlRenderer::FlatNormal() {
    if (!_flatNormal) {
        auto up = std::make_shared<Texture2D>(1, 1);
        // The shader turns 0..1 into -1..1, so 128 comes out near 0 and 255 as 1: a normal
        // pointing straight up.
        up->SetPixel32(0, 0, Color32{128, 128, 255, 255});
        _flatNormal = std::move(up);
    }
    return Upload(_flatNormal);
}

// Draws lines and trails with the world program, which must already be bound. The last mesh may
// have left a marker, a silhouette or a terrain mode set, so these are turned off first.
// DrawTrackables later relies on the highlight and texture scale set here.
void GlRenderer::DrawStrips(const WorldView& view) {
    glUniform4f(U(_worldProgram, "uMarker"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform4f(U(_worldProgram, "uFlat"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform1i(U(_worldProgram, "uShadowGround"), 0);
    glUniform1i(U(_worldProgram, "uHeightOut"), 0);
    glUniform1i(U(_worldProgram, "uTerrain"), 0);
    // Lines and trails: unlit strips in their own colours.
    glUniformMatrix4fv(U(_worldProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1i(U(_worldProgram, "uLit"), 0);
    glUniform4f(U(_worldProgram, "uHighlight"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform4f(U(_worldProgram, "uUvScaleOffset"), 1.0f, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, _white);
    // Each is a ribbon of its width facing the eye, with its centre line on top so one thinner
    // than a pixel still shows.
    std::vector<RibbonPoint>& ribbon = _ribbon;
    std::vector<Vertex>& vertices = _vertices;
    // Draws whatever `ribbon` holds at the moment; both loops below fill it and then call this.
    // Fewer than two points make no strip and are skipped.
    auto strip = [&](const Material* m, bool loop) {
        if (ribbon.size() < 2) return;
        const glm::vec4 color = V(DrawColor(m));
        glUniform4fv(U(_worldProgram, "uColor"), 1, glm::value_ptr(color));
        const std::vector<Vertex>& quads = _ribbons->Build(ribbon, view.eye, loop);
        if (!quads.empty()) {
            Stream(quads, nullptr);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(quads.size()));
        }
        vertices.clear();
        for (const RibbonPoint& p : ribbon) vertices.push_back(Vertex{p.position, {}, {}, p.color});
        Stream(vertices, nullptr);
        glDrawArrays(loop ? GL_LINE_LOOP : GL_LINE_STRIP, 0, static_cast<GLsizei>(vertices.size()));
    };
    for (LineRenderer* line : _passes.lines) {
        line->WorldPositions(_linePoints);
        const std::vector<glm::vec3>& points = _linePoints;
        ribbon.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            // How far along the line a point is, by count and not by length: five points give 0,
            // 0.25, 0.5, 0.75 and 1. A single point gets 0 and avoids dividing by zero.
            const float t = points.size() > 1 ? static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0.0f;
            ribbon.push_back({points[i], line->WidthAt(t), glm::mix(V(line->startColor), V(line->endColor), t)});
        }
        strip(line->SharedMaterial().get(), line->loop);
    }
    for (TrailRenderer* trail : _passes.trails) {
        // Oldest first: the end width and colour at the tail, the start ones at the object.
        ribbon.clear();
        const auto& points = trail->Points();
        // One more than the stored points: the last is the object's present position, so the trail
        // reaches the object between samples.
        const size_t n = points.size() + 1;
        for (size_t i = 0; i < n; ++i) {
            // 1 at the oldest point and 0 at the object. With three stored points the four ages
            // are 1, 0.67, 0.33 and 0.
            const float age = n > 1 ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const glm::vec3 at = i < points.size() ? points[i].position : trail->GetTransform().Position();
            const float across = glm::mix(trail->startWidth, trail->endWidth, age) * trail->widthMultiplier;
            ribbon.push_back({at, across, glm::mix(V(trail->startColor), V(trail->endColor), age)});
        }
        strip(trail->SharedMaterial().get(), false);
    }
}

void GlRenderer::DrawParticles(const WorldView& view) {
    // Particles as round point sprites sized by perspective.
    glUseProgram(_pointProgram);
    glUniformMatrix4fv(U(_pointProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(U(_pointProgram, "uPointScale"), view.pointScale);
    // Soft, overlapping dots must not hide each other by depth. Writes stay off when this returns,
    // and DrawWorld turns them on again.
    glDepthMask(GL_FALSE);
    std::vector<Vertex>& vertices = _vertices;
    for (ParticleSystem* system : _passes.particles) {
        const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
        const glm::mat4 model = system->GetTransform().LocalToWorldMatrix();
        vertices.clear();
        for (const Particle& p : system->Particles()) {
            // Particles simulated in local space are moved to the world here; the others are
            // already there. The matrix is not applied to their size.
            const glm::vec3 position = local ? glm::vec3(model * glm::vec4(p.position, 1.0f)) : p.position;
            // The size travels in the normal's x, where the point shader expects it.
            vertices.push_back(Vertex{position, {p.size, 0.0f, 0.0f}, {}, V(p.color)});
        }
        Stream(vertices, nullptr);
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(vertices.size()));
    }
}

// Draws the room's solid surfaces lit and its lines unlit. The geometry is in session space, so
// sessionToWorld serves as the model matrix. The marker and the other special modes are not set
// here and must be off, as SetLights leaves them.
void GlRenderer::DrawRoom(const glm::mat4& viewProjection, const glm::mat4& sessionToWorld) {
    const ARRoom& current = ARSimulation::Room();
    // The built geometry is kept until the number of surfaces, or the centre or size of one,
    // changes. The counts are compared first because this form of std::equal reads as many items
    // from the second list as the first has.
    if (!_room || _roomSource.surfaces.size() != current.surfaces.size() ||
        !std::equal(current.surfaces.begin(), current.surfaces.end(), _roomSource.surfaces.begin(),
                    [](const ARRoomSurface& a, const ARRoomSurface& b) { return a.center == b.center && a.size == b.size; })) {
        _roomSource = current;
        _room = std::make_unique<RoomGeometry>(BuildRoomGeometry(current));
    }
    glUseProgram(_worldProgram);
    glUniformMatrix4fv(U(_worldProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection * sessionToWorld));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(sessionToWorld)));
    glUniformMatrix3fv(U(_worldProgram, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(U(_worldProgram, "uColor"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform4f(U(_worldProgram, "uHighlight"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform4f(U(_worldProgram, "uUvScaleOffset"), 1.0f, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, _white);
    glUniform1i(U(_worldProgram, "uLit"), 1);
    Stream(_room->triangles, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_room->triangles.size()));
    glUniform1i(U(_worldProgram, "uLit"), 0);
    Stream(_room->lines, nullptr);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_room->lines.size()));
}

// Planes go first with the world program, then the points of the clouds in one draw with the point
// program. It runs with depth writes off, as DrawParticles leaves them.
void GlRenderer::DrawTrackables(const glm::mat4& viewProjection, float pointScale) {
    // Found planes as a translucent sheet with an outline, feature points as dots: what the
    // phone's plane and point-cloud visuals show while the user scans.
    std::vector<Vertex>& fill = _fill;
    std::vector<Vertex>& outline = _outline;
    glUseProgram(_worldProgram);
    glUniform1i(U(_worldProgram, "uLit"), 0);
    glUniform4f(U(_worldProgram, "uColor"), 1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, _white);
    for (ARPlane* plane : _passes.planes) {
        const glm::mat4 model = plane->GetTransform().LocalToWorldMatrix();
        fill.clear();
        outline.clear();
        const Vertex centre{{0.0f, kPlaneLift, 0.0f}, {}, {}, kPlaneFill};
        // A fan round the plane's local origin: four boundary points give four triangles and a
        // four point outline. The remainder joins the last point to the first, and an empty
        // boundary skips the loop. The boundary's second coordinate is the plane's z.
        for (size_t i = 0; i < plane->boundary.size(); ++i) {
            const Vector2 a = plane->boundary[i], b = plane->boundary[(i + 1) % plane->boundary.size()];
            fill.push_back(centre);
            fill.push_back(Vertex{{a.x, kPlaneLift, a.y}, {}, {}, kPlaneFill});
            fill.push_back(Vertex{{b.x, kPlaneLift, b.y}, {}, {}, kPlaneFill});
            outline.push_back(Vertex{{a.x, kPlaneLift, a.y}, {}, {}, kPlaneEdge});
        }
        glUniformMatrix4fv(U(_worldProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection * model));
        Stream(fill, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(fill.size()));
        Stream(outline, nullptr);
        glDrawArrays(GL_LINE_LOOP, 0, static_cast<GLsizei>(outline.size()));
    }
    // Reuses the fill buffer under another name; the last plane's data has already been copied to
    // the GPU by Stream.
    std::vector<Vertex>& points = _fill;
    points.clear();
    for (ARPointCloud* cloud : _passes.pointClouds) {
        const Transform* parent = cloud->GetTransform().Parent();
        // The length of the parent's x axis is taken as its scale, which assumes the scale is the
        // same along each axis. A cloud without a parent uses 1.
        const float scale = parent ? glm::length(glm::vec3(parent->LocalToWorldMatrix()[0])) : 1.0f;
        // Lifted by their radius: a sprite has one depth, and the surface under it slopes away.
        const glm::vec3 lift(0.0f, kFeaturePointSize * scale, 0.0f);
        cloud->WorldPositions(_cloudPoints);
        for (const Vector3& p : _cloudPoints)
            points.push_back(Vertex{p + lift, {kFeaturePointSize * scale, 0.0f, 0.0f}, {}, kFeaturePoint});
    }
    if (points.empty()) return;
    glUseProgram(_pointProgram);
    glUniformMatrix4fv(U(_pointProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(U(_pointProgram, "uPointScale"), pointScale);
    Stream(points, nullptr);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
}

void GlRenderer::DrawGrid(const glm::mat4& viewProjection) {
    // The simulated room: a table-sized plane with a grid on the floor, 10 cm cells.
    std::vector<Vertex>& vertices = _vertices;
    vertices.clear();
    const glm::vec4 plane(0.32f, 0.27f, 0.22f, 1.0f), line(0.6f, 0.6f, 0.6f, 1.0f);
    // Half the side length, so the sheet is 2 by 2 units around the origin.
    const float s = 1.0f;
    vertices.push_back({{-s, 0, -s}, {}, {}, plane});
    vertices.push_back({{-s, 0, s}, {}, {}, plane});
    vertices.push_back({{s, 0, s}, {}, {}, plane});
    vertices.push_back({{-s, 0, -s}, {}, {}, plane});
    vertices.push_back({{s, 0, s}, {}, {}, plane});
    vertices.push_back({{s, 0, -s}, {}, {}, plane});
    glUseProgram(_worldProgram);
    glUniformMatrix4fv(U(_worldProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(U(_worldProgram, "uLit"), 0);
    glUniform4f(U(_worldProgram, "uColor"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform4f(U(_worldProgram, "uHighlight"), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform4f(U(_worldProgram, "uUvScaleOffset"), 1.0f, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, _white);
    Stream(vertices, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    vertices.clear();
    // 21 positions from -1 to 1, with one line along each axis at each: 42 lines from 84 vertices.
    for (int i = -10; i <= 10; ++i) {
        const float x = static_cast<float>(i) * 0.1f;
        // Raised a little above the sheet, since lines at the same height would flicker against it
        // in the depth test.
        vertices.push_back({{x, 0.001f, -s}, {}, {}, line});
        vertices.push_back({{x, 0.001f, s}, {}, {}, line});
        vertices.push_back({{-s, 0.001f, x}, {}, {}, line});
        vertices.push_back({{s, 0.001f, x}, {}, {}, line});
    }
    Stream(vertices, nullptr);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
}

// Draws root canvases by sorting order, and their children by recursion in DrawUiObject. The
// stencil buffer must be all zero on entry, because nesting depth 0 is tested as equal to 0.
void GlRenderer::DrawCanvases(int width, int height) {
    Canvas::EnabledCanvases(_enabledCanvases);
    std::vector<Canvas*>& roots = _roots;
    roots.clear();
    for (Canvas* canvas : _enabledCanvases)
        if (canvas->IsRootCanvas() && canvas->IsActiveAndEnabled()) roots.push_back(canvas);
    // Stable by sorting order, in place (a stable sort's buffer would be an allocation a frame).
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    // One unit is one pixel, with the origin at the bottom left. The deep z range keeps elements
    // that are rotated or moved in z from being clipped.
    const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e5f, 1e5f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(_uiProgram);
    glUniform1i(U(_uiProgram, "uTex"), 0);
    _glyphs->BeginFrame();
    // Canvases in the world first, hidden behind what stands in front of them but writing no
    // depth (they are flat and mostly see-through); then the screen's canvases over everything.
    if (const Camera* camera = Camera::Main()) {
        const glm::mat4 world = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Depth is tested but not written, which also keeps the depth buffer the same while a
        // mask's shape is drawn and later taken back.
        glDepthMask(GL_FALSE);
        for (Canvas* canvas : roots)
            if (canvas->renderMode == RenderMode::WorldSpace) DrawUiObject(canvas->GetGameObject(), world, 0);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }
    for (Canvas* canvas : roots)
        if (canvas->renderMode != RenderMode::WorldSpace) DrawUiObject(canvas->GetGameObject(), screen, 0);
    glDisable(GL_STENCIL_TEST);
}

// Draws an object's own graphics, then its children over them in child order. `stencilDepth` is
// the number of masks around the object, and the stencil test is set to that value on entry and
// again on return. An inactive object ends the walk for its whole subtree.
void GlRenderer::DrawUiObject(GameObject& object, const glm::mat4& viewProjection, int stencilDepth) {
    if (!object.ActiveInHierarchy()) return;
    const glm::mat4 model = object.GetTransform().LocalToWorldMatrix();
    const glm::mat4 mvp = viewProjection * model;
    const float alpha = CanvasGroup::EffectiveAlpha(object);
    const Mask* mask = object.GetComponent<Mask>();
    if (mask && !mask->IsActiveAndEnabled()) mask = nullptr;
    // Screen pixels per local unit, so glyphs are rasterised at the size they appear.
    const float pixelsPerUnit = std::max(glm::length(glm::vec3(model[1])), 1e-3f);

    // A mask that hides its own graphic skips this step but still clips its children below.
    if (!mask || mask->showMaskGraphic) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) DrawImage(*image, mvp, alpha);
            else if (const auto* raw = dynamic_cast<const RawImage*>(component.get())) DrawRawImage(*raw, mvp, alpha);
            else if (const auto* text = dynamic_cast<const Text*>(component.get())) DrawText(*text, mvp, alpha, pixelsPerUnit);
        }
    }

    // A mask (or a rect mask) clips the children: its shape raises the stencil by one level. The
    // shapes of the masks being drawn are stacked in one kept buffer (children add theirs above).
    const size_t shapeAt = _shapes.size();
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        const Rect r = rt->GetRect();
        if (mask) {
            // The clip shape is the object's rectangle, whatever the outline of its picture.
            Quad(_shapes, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {}, {}, glm::vec4(1.0f));
        } else if (const RectMask2D* rm = object.GetComponent<RectMask2D>(); rm && rm->IsActiveAndEnabled()) {
            const glm::vec4 p = rm->padding;
            // Padding is left, bottom, right, top: a rectangle from 0 to 100 with 10 on each side
            // clips to 10 to 90.
            Quad(_shapes, {r.x + p.x, r.y + p.y}, {r.x + r.width - p.z, r.y + r.height - p.w}, {}, {}, glm::vec4(1.0f));
        }
    }
    // Makes the span afresh on each call, because children append to _shapes and may move its
    // storage; a span taken before the recursion could point at freed memory.
    const auto shape = [this, shapeAt] { return std::span<const Vertex>(_shapes).subspan(shapeAt); };
    // The stencil has 8 bits, so 255 is the deepest level. Beyond that, children are drawn with
    // the clip of the level they are in.
    const bool clips = _shapes.size() > shapeAt && stencilDepth < 255;
    if (clips) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The shape is drawn under the test for the current depth, so a nested mask raises only
        // pixels already inside its parent: those at 1 become 2. Children then draw at 2, which is
        // the overlap of both masks.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        DrawUiTriangles(shape(), mvp, _white, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, stencilDepth + 1, 0xFF);
    }
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            DrawUiObject(child->GetGameObject(), viewProjection, clips ? stencilDepth + 1 : stencilDepth);
    if (clips) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The test is still for depth + 1, so drawing the same shape again lowers exactly the
        // pixels raised before. Siblings drawn afterwards find the parent's level as it was.
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        DrawUiTriangles(shape().first(6), mvp, _white, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, stencilDepth, 0xFF);
    }
    // Drops this object's shape, so the parent again finds its own at the end of the buffer.
    _shapes.resize(shapeAt);
}

// The common exit for UI drawing; stencil and depth state come from the caller. A texture name of
// 0 is replaced by the white texel.
void GlRenderer::DrawUiTriangles(std::span<const Vertex> vertices, const glm::mat4& mvp, unsigned texture, int mode) {
    if (vertices.empty()) return;
    glUseProgram(_uiProgram);
    glUniformMatrix4fv(U(_uiProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform1i(U(_uiProgram, "uMode"), mode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : _white);
    Stream(vertices, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Builds the image's triangles in one of three ways: nine slices, a partial fill or a plain quad.
// The group's alpha is multiplied into the colour, and an image that ends up fully transparent is
// skipped before its texture is looked up.
void GlRenderer::DrawImage(const Image& image, const glm::mat4& mvp, float alpha) {
    glm::vec4 color = V(image.color);
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const Rect r = image.DrawRect();
    const glm::vec2 p0(r.x, r.y), p1(r.x + r.width, r.y + r.height);
    // A material showing a render texture (a video's picture) draws that in place of the sprite.
    const auto* target = image.drawMaterial ? dynamic_cast<const RenderTexture*>(image.drawMaterial->MainTexture().get())
                                            : nullptr;
    // The order is a render texture from the material, then the sprite's file, then white, which
    // gives a plain rectangle in the image's colour.
    const unsigned texture = target ? RenderTexturePicture(*target, RenderTextureImage(*target))
                             : image.sprite && !image.sprite->texturePath.empty() ? SpriteTexture(image.sprite->texturePath)
                                                                                  : _white;
    std::vector<Vertex>& out = _ui;
    out.clear();
    if (image.type == Image::Type::Sliced && image.sprite && image.sprite->size.x > 0.0f && image.sprite->size.y > 0.0f &&
        image.sprite->border != glm::vec4(0.0f)) {
        // Nine slices: corners keep their size (shrunk when the rectangle is too small).
        const glm::vec4 b = image.sprite->border;
        const glm::vec2 size = p1 - p0;
        // Shrinks the borders when they do not fit: 30 left and 30 right in a width of 40 give a
        // factor of 2/3, so each becomes 20 and the middle has no width.
        const float sx = b.x + b.z > size.x && b.x + b.z > 0.0f ? size.x / (b.x + b.z) : 1.0f;
        const float sy = b.y + b.w > size.y && b.y + b.w > 0.0f ? size.y / (b.y + b.w) : 1.0f;
        const float xs[4] = {p0.x, p0.x + b.x * sx, p1.x - b.z * sx, p1.x};
        const float ys[4] = {p0.y, p0.y + b.y * sy, p1.y - b.w * sy, p1.y};
        const glm::vec2 s = image.sprite->size;
        // Texture cuts use the borders at their full size, unlike the corners on screen: a border
        // of 16 on a sprite 64 wide cuts at 0.25.
        const float us[4] = {0.0f, b.x / s.x, 1.0f - b.z / s.x, 1.0f};
        const float vs[4] = {0.0f, b.y / s.y, 1.0f - b.w / s.y, 1.0f};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (image.fillCenter || x != 1 || y != 1)
                    Quad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    } else if (image.type == Image::Type::Filled && image.FillAmount() < 1.0f) {
        const float f = image.FillAmount();
        if (f <= 0.0f) return;
        // Maps a point of the unit square to the rectangle and uses the same point as texture
        // coordinate, so the picture is uncovered in place and not squeezed.
        auto at = [&](glm::vec2 u) { return Vertex{{p0.x + (p1.x - p0.x) * u.x, p0.y + (p1.y - p0.y) * u.y, 0.0f}, {}, u, color}; };
        if (image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical) {
            const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
            glm::vec2 u0(0.0f), u1(1.0f);
            float& lo = horizontal ? u0.x : u0.y;
            float& hi = horizontal ? u1.x : u1.y;
            // Origin 1 fills from the far end: an amount of 0.3 covers 0.7 to 1, while another
            // origin covers 0 to 0.3. `lo` and `hi` refer to the chosen axis of u0 and u1, so one
            // branch serves both directions.
            if (image.fillOrigin == 1) lo = 1.0f - f;
            else hi = f;
            Quad(out, {at(u0).position.x, at(u0).position.y}, {at(u1).position.x, at(u1).position.y}, u0, u1, color);
        } else {
            // Radial fills: a fan from the pivot point of the method, sweeping from the origin.
            constexpr float kPi = std::numbers::pi_v<float>;
            // The origin indexes tables of four, so values outside 0 to 3 are pulled in.
            const int origin = std::clamp(image.fillOrigin, 0, 3);
            glm::vec2 centre(0.5f);
            float start = 0.0f, sweep = 0.0f;
            if (image.fillMethod == Image::FillMethod::Radial360) {
                // Start angles for origins bottom, right, top and left, measured counter-clockwise
                // from the right.
                const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
                start = starts[origin];
                sweep = 2.0f * kPi;
            } else if (image.fillMethod == Image::FillMethod::Radial180) {
                const glm::vec2 centres[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
                const float inward[4] = {0.5f * kPi, kPi, -0.5f * kPi, 0.0f};
                centre = centres[origin];
                // Starts a quarter turn to one side of the inward direction. For origin 0 the
                // pivot is the middle of the bottom edge and inward is 90 degrees; clockwise it
                // starts at 180 degrees and sweeps over the top to 0.
                start = inward[origin] + (image.fillClockwise ? 0.5f : -0.5f) * kPi;
                sweep = kPi;
            } else {
                const glm::vec2 corners[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
                const float inward[4] = {0.25f * kPi, -0.25f * kPi, -0.75f * kPi, 0.75f * kPi};
                centre = corners[origin];
                // Half of the corner's right angle to one side of the diagonal: at corner (0, 0),
                // clockwise, it starts at 90 degrees and ends at 0.
                start = inward[origin] + (image.fillClockwise ? 0.25f : -0.25f) * kPi;
                sweep = 0.5f * kPi;
            }
            const float dir = image.fillClockwise ? -1.0f : 1.0f;
            // 96 steps for a full circle, in proportion for less: half of a 360 degree fill takes
            // 48, a full quarter 24, and the least is 2.
            const int steps = std::max(2, static_cast<int>(std::ceil(96.0f * f * sweep / (2.0f * kPi))));
            // The rim follows the edge of the unit square, so a complete fill covers the rectangle
            // and not an ellipse in it. On a rectangle that is not square, the angles stretch with
            // it.
            glm::vec2 prev = SquareExit(centre, start);
            for (int i = 1; i <= steps; ++i) {
                const float a = start + dir * sweep * f * static_cast<float>(i) / static_cast<float>(steps);
                const glm::vec2 next = SquareExit(centre, a);
                out.push_back(at(centre));
                out.push_back(at(prev));
                out.push_back(at(next));
                prev = next;
            }
        }
    } else {
        // A render texture is shown whole, since the sprite's coordinates do not apply to it.
        const Rect uv = target ? Rect{0.0f, 0.0f, 1.0f, 1.0f} : image.DrawUv();
        Quad(out, p0, p1, {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}, color);
    }
    DrawUiTriangles(out, mvp, texture, 1);
}

// Like a plain image, but with a caller-given part of the texture. `texture` is a path that goes
// through the same cache as sprites, and an empty one is drawn as a flat colour.
void GlRenderer::DrawRawImage(const RawImage& image, const glm::mat4& mvp, float alpha) {
    glm::vec4 color = V(image.color);
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const Rect r = image.GetRectTransform().GetRect();
    const Rect uv = image.uvRect;
    std::vector<Vertex>& out = _ui;
    out.clear();
    Quad(out, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}, color);
    DrawUiTriangles(out, mvp, image.texture.empty() ? _white : SpriteTexture(image.texture), 1);
}

// Turns the laid out glyphs into quads cut from the glyph atlas and draws the whole text in one
// call. Glyphs are rasterised at their size on screen, then measured back into local units, so
// that the matrix brings them to about one texel a pixel.
void GlRenderer::DrawText(const Text& text, const glm::mat4& mvp, float alpha, float pixelsPerUnit) {
    if (text.text.empty() || alpha <= 0.0f || !_glyphs->HasFonts()) return;
    const TextLayoutResult& layout = text.Layout();
    std::vector<Vertex>& out = _ui;
    out.clear();
    text.PlaceLines(layout, _placed);
    for (const PlacedLine& placed : _placed) {
        // The second bound keeps a line's range inside the glyph list if the two disagree.
        for (size_t i = placed.line.first; i < placed.line.first + placed.line.count && i < layout.glyphs.size(); ++i) {
            const LaidOutGlyph& g = layout.glyphs[i];
            // A size of 20 at 1.5 pixels per unit is rasterised at 30; sizes that round to 0 are
            // skipped.
            const int pixelSize = static_cast<int>(std::lround(g.style.size * pixelsPerUnit));
            if (pixelSize <= 0) continue;
            const GlyphAtlas::Glyph glyph = _glyphs->Get(g.c, g.style.fontStyle, pixelSize);
            // Glyphs without a picture add no quad; the positions come from the layout, so the
            // ones after them do not shift.
            if (!glyph.valid || glyph.size.x == 0) continue;
            glm::vec4 color = V(g.style.color);
            color.a *= alpha;
            // Bearings and sizes are in pixels of the rasterised glyph, so they are divided back:
            // 3 pixels at 1.5 per unit are 2 units.
            const float x0 = placed.x + g.x + static_cast<float>(glyph.bearing.x) / pixelsPerUnit;
            const float top = placed.baselineY + static_cast<float>(glyph.bearing.y) / pixelsPerUnit;
            const float x1 = x0 + static_cast<float>(glyph.size.x) / pixelsPerUnit;
            const float bottom = top - static_cast<float>(glyph.size.y) / pixelsPerUnit;
            // The atlas holds glyphs with their top at the smaller v, so the quad's bottom takes
            // uvMax.y and its top uvMin.y.
            Quad(out, {x0, bottom}, {x1, top}, {glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMax.x, glyph.uvMin.y}, color);
        }
    }
    DrawUiTriangles(out, mvp, _glyphs->Texture(), 2);
}

}  // namespace Rv
