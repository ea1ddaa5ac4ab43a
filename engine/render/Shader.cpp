/*
 * Holds three process-wide tables: shader assets by name, numbers for property names, and global
 * float values. Each table is a local static, built on first use, so other static initialisers can
 * call in without depending on start-up order. Their transparent comparison lets lookups take a
 * string view without building a string.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>

namespace Rv {
namespace {

std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& ShaderRegistry() {
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> registry;
    return registry;
}

std::map<std::string, int, std::less<>>& PropertyIds() {
    static std::map<std::string, int, std::less<>> ids;
    return ids;
}

std::map<std::string, float, std::less<>>& GlobalFloats() {
    static std::map<std::string, float, std::less<>> values;
    return values;
}

}  // namespace

Shader::Shader(std::string name, std::vector<std::string> properties)
    : _name(std::move(name)), _properties(std::move(properties)) {}

bool Shader::Declares(std::string_view property) const noexcept {
    return std::find(_properties.begin(), _properties.end(), property) != _properties.end();
}

std::shared_ptr<const Shader> Shader::Register(std::string name, std::vector<std::string> properties) {
    // The name is copied here because the next line moves it into the key. Replacing an entry
    // leaves earlier holders with their old shader.
    auto shader = std::make_shared<const Shader>(name, std::move(properties));
    ShaderRegistry()[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    auto& registry = ShaderRegistry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

int Shader::PropertyToID(std::string_view name) {
    auto& ids = PropertyIds();
    if (const auto it = ids.find(name); it != ids.end()) return it->second;
    // Numbers start at 1 and no entry is removed, so none is reused: after three names the next
    // gets 4.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    auto& values = GlobalFloats();
    if (const auto it = values.find(name); it != values.end())
        it->second = value;
    else
        values.emplace(std::string(name), value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    const auto& values = GlobalFloats();
    const auto it = values.find(name);
    // An unset value and one set to 0 read the same.
    return it == values.end() ? 0.0f : it->second;
}

}  // namespace Rv
