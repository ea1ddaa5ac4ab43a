/*
 * Holds a material's property values in maps keyed by name, beside the name of its shader. Setters
 * overwrite an entry or add it; getters return a default for a missing one and never insert. The
 * shader is looked up by name only when HasProperty needs it, so changing the name leaves the
 * values in place.
 */
#include "engine/render/Material.h"

namespace Rv {
namespace {

// The maps' transparent comparator lets find take the string_view directly; a std::string key is
// built only the first time a property is set.
template <class Map, class Value>
void Put(Map& map, std::string_view property, Value&& value) {
    if (auto it = map.find(property); it != map.end())
        it->second = std::forward<Value>(value);
    else
        map.emplace(std::string(property), std::forward<Value>(value));
}

// The pointer is const when the map is, so getters and setters share this. Null means never set.
template <class Map>
auto* Lookup(Map& map, std::string_view property) {
    auto it = map.find(property);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

Material::Material(std::string shaderName) : _shaderName(std::move(shaderName)) {}

// A null shader is accepted and gives the material the error shader's name.
Material::Material(const std::shared_ptr<const Shader>& shader)
    : _shaderName(shader ? shader->Name() : std::string("Hidden/InternalErrorShader")) {}

void Material::SetColor(std::string_view property, const Color& c) { Put(_vectors, property, glm::vec4(c.r, c.g, c.b, c.a)); }

Color Material::GetColor(std::string_view property) const {
    const glm::vec4 v = GetVector(property);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(std::string_view property, const glm::vec4& v) { Put(_vectors, property, v); }

glm::vec4 Material::GetVector(std::string_view property) const {
    const auto* v = Lookup(_vectors, property);
    return v ? *v : glm::vec4(0.0f);
}

void Material::SetFloat(std::string_view property, float v) { Put(_floats, property, v); }

float Material::GetFloat(std::string_view property) const {
    const auto* v = Lookup(_floats, property);
    return v ? *v : 0.0f;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // Changes only the texture, so an offset and scale set earlier survive; storing a whole new
    // slot would reset them.
    if (auto* slot = Lookup(_textures, property))
        slot->texture = std::move(texture);
    else
        _textures.emplace(std::string(property), TextureSlot{std::move(texture)});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const auto* slot = Lookup(_textures, property);
    return slot ? slot->texture : nullptr;
}

// May come before the texture: the new slot holds a null one, and HasProperty then answers true
// while GetTexture still gives null.
void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    if (auto* slot = Lookup(_textures, property))
        slot->offset = offset;
    else
        _textures.emplace(std::string(property), TextureSlot{nullptr, offset});
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const auto* slot = Lookup(_textures, property);
    return slot ? slot->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    if (auto* slot = Lookup(_textures, property))
        slot->scale = scale;
    else
        _textures.emplace(std::string(property), TextureSlot{nullptr, glm::vec2(0.0f), scale});
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    const auto* slot = Lookup(_textures, property);
    // The default is 1, not 0, so an unset scale leaves texture coordinates unchanged.
    return slot ? slot->scale : glm::vec2(1.0f);
}

bool Material::HasProperty(std::string_view property) const {
    if (Lookup(_vectors, property) || Lookup(_floats, property) || Lookup(_textures, property)) return true;
    // Reached only when nothing is set here under that name; if no shader is found, the answer is
    // false.
    const auto shader = Shader::Find(_shaderName);
    return shader && shader->Declares(property);
}

void Material::EnableKeyword(std::string_view keyword) { Put(_keywords, keyword, true); }
// Stores false instead of erasing; IsKeywordEnabled answers the same for that as for a keyword
// never set.
void Material::DisableKeyword(std::string_view keyword) { Put(_keywords, keyword, false); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    const auto* v = Lookup(_keywords, keyword);
    return v && *v;
}

}  // namespace Rv
