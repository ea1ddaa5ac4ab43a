/*
 * Finds a scene's entry by linear search; the returned pointer refers into the config's own vector
 * and must not outlive it.
 */
#include "core/scenes/ScenesConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Tenvar::Engine {

const SceneConfig* ScenesConfig::Get(SceneID sceneID) const {
    for (const SceneConfig& c : _scenes)
        if (c.sceneID == sceneID) return &c;
    Rv::Debug::LogError(Rv::Str("[ScenesConfig] config ", sceneID, " not found!"));
    return nullptr;
}

}  // namespace Tenvar::Engine
