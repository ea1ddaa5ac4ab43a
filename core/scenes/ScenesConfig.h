#pragma once
#include <string>
#include <vector>

#include "core/scenes/SceneID.h"

namespace Tenvar::Engine {

struct SceneConfig {
    SceneID sceneID = SceneID::None;
    std::string sceneFileName;
};

/// Which scene file each SceneID opens. Authored with the scene data, shared read-only.
class ScenesConfig {
public:
    ScenesConfig() = default;
    explicit ScenesConfig(std::vector<SceneConfig> scenes, bool someBool = false)
        : _someBool(someBool), _scenes(std::move(scenes)) {}

    [[nodiscard]] bool SomeBool() const noexcept { return _someBool; }
    [[nodiscard]] const std::vector<SceneConfig>& Scenes() const noexcept { return _scenes; }
    /// First entry for the id; logs "[ScenesConfig] config {0} not found!" and answers nullptr.
    [[nodiscard]] const SceneConfig* Get(SceneID sceneID) const;

private:
    bool _someBool = false;
    std::vector<SceneConfig> _scenes;
};

}  // namespace Tenvar::Engine
