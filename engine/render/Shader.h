#pragma once
// Shaders are named assets; the engine knows their names, the properties they declare, and the
// global values every shader may read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Rv {

class Shader {
public:
    explicit Shader(std::string name, std::vector<std::string> properties = {});

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    /// Properties this shader declares (empty when the asset did not list them).
    [[nodiscard]] const std::vector<std::string>& Properties() const noexcept { return _properties; }
    [[nodiscard]] bool Declares(std::string_view property) const noexcept;

    /// Registers (or replaces) a shader asset under its name.
    static std::shared_ptr<const Shader> Register(std::string name, std::vector<std::string> properties = {});
    /// The registered shader, or nullptr.
    [[nodiscard]] static std::shared_ptr<const Shader> Find(std::string_view name);

    /// A stable number for a property name, the same for the whole process.
    [[nodiscard]] static int PropertyToID(std::string_view name);

    static void SetGlobalFloat(std::string_view name, float value);
    /// 0 when the value was never set.
    [[nodiscard]] static float GetGlobalFloat(std::string_view name);

private:
    std::string _name;
    std::vector<std::string> _properties;
};

}  // namespace Rv
