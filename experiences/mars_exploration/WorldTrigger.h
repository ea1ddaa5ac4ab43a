#pragma once
// Trigger volumes on the terrain: hazards that fail the mission (crater, big rock, deep sand,
// the helicopter hitting the rover) and edges that show an info dialog.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/ExplorerTypes.h"

namespace Rv {
class Collider;
}

namespace Tenvar {

class WorldTriggerBehaviour : public Rv::Component {
public:
    virtual void OnWorldTriggerEnter(Rv::Collider& /*other*/) {}

protected:
    /// Behaviours act only while the mission runs (level state at most PROGRESS).
    [[nodiscard]] static bool MissionRunning();
};

class FailWorldTriggerBehaviour final : public WorldTriggerBehaviour {
public:
    MarsExploreFailType _failType = MarsExploreFailType::NONE;
    void OnWorldTriggerEnter(Rv::Collider& other) override;
};

class DisplayDialogWorldTriggerBehaviour final : public WorldTriggerBehaviour {
public:
    MarsExplorerDialogType _dialogType = MarsExplorerDialogType::NONE;
    void OnWorldTriggerEnter(Rv::Collider& other) override;
};

class WorldTrigger final : public Rv::Component {
public:
    Rv::Ref<WorldTriggerBehaviour> _behaviour;
    std::string _tagToCompare;  ///< empty: every collider
    bool _triggerOnce = false;

    [[nodiscard]] bool Triggered() const noexcept { return _triggered; }

protected:
    void OnTriggerEnter(Rv::Collider& other) override;

private:
    bool _triggered = false;
};

}  // namespace Tenvar
