#pragma once
// A shader with the values of its named properties. Materials are plain values: copying one
// gives an independent material, which is how renderers make their own instances.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Rv {

class Material {
public:
    explicit Material(std::string shaderName = "Standard");
    explicit Material(const std::shared_ptr<const Shader>& shader);

    [[nodiscard]] const std::string& ShaderName() const noexcept { return _shaderName; }
    void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }

    // Colours and vectors share one slot per name, as shaders see both as four floats.
    void SetColor(std::string_view property, const Color& c);
    /// Clear black when the property was never set.
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, const glm::vec4& v);
    [[nodiscard]] glm::vec4 GetVector(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    /// 0 when the property was never set.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int v) { SetFloat(property, static_cast<float>(v)); }
    [[nodiscard]] int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    /// (1, 1) when never set.
    [[nodiscard]] glm::vec2 GetTextureScale(std::string_view property) const;
    /// Set on this material, or declared by its registered shader.
    [[nodiscard]] bool HasProperty(std::string_view property) const;

    // The conventional names: "_Color" and "_MainTex".
    [[nodiscard]] Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    [[nodiscard]] std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    [[nodiscard]] glm::vec2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset("_MainTex", o); }
    [[nodiscard]] glm::vec2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const glm::vec2& s) { SetTextureScale("_MainTex", s); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;

    std::string name;
    int renderQueue = -1;  ///< -1: the shader's own

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    using Key = std::less<>;

    std::string _shaderName;
    std::map<std::string, glm::vec4, Key> _vectors;
    std::map<std::string, float, Key> _floats;
    std::map<std::string, TextureSlot, Key> _textures;
    std::map<std::string, bool, Key> _keywords;
};

}  // namespace Rv
