#pragma once
// The Moon: passes its target ring's full orbit on to the level.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar {

class VictoryAreaBehaviour;

class MoonBehaviour final : public Rv::Component {
public:
    Rv::Event<> onMoonFullOrbitDone;

    Rv::Ref<VictoryAreaBehaviour> _victoryArea;  ///< scene data

    [[nodiscard]] VictoryAreaBehaviour* VictoryArea() const noexcept { return _victoryArea.Get(); }
    void Restart();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rv::ScopedConnection _fullOrbitConnection;
};

}  // namespace Tenvar
