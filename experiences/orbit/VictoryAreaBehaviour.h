#pragma once
// The target ring round the Moon: counts the angle the craft sweeps round the centre while it is
// inside the ring and not burning, and reports one full orbit once it passes 360 degrees.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace Tenvar {

class ISatellite;
class VictoryAreaEdge;
class VictoryAreaIndicator;
class VictoryAreaLineGenerator;

class VictoryAreaBehaviour final : public Rv::Component {
public:
    Rv::Event<> onFullOrbitDone;

    // Scene data.
    Rv::Ref<VictoryAreaEdge> _outerEdge;
    Rv::Ref<VictoryAreaIndicator> _indicator;
    Rv::Ref<VictoryAreaLineGenerator> _innerLineGenerator;
    Rv::Ref<VictoryAreaLineGenerator> _outerLineGenerator;
    float _outerRadius = 2.5f;
    float _innerRadius = 1.5f;

    /// Ends any count and returns to the initial state.
    void Restart();
    /// `true` while the engine burns: the count stops; `false` starts it afresh from here.
    void Hold(bool hold);

    /// Degrees swept in the current count.
    [[nodiscard]] float SweptAngle() const noexcept { return _angle; }
    [[nodiscard]] bool IsInside() const noexcept { return _isInside; }
    [[nodiscard]] bool IsDirectionKnown() const noexcept { return _validDirection; }
    [[nodiscard]] bool IsSuccess() const noexcept { return _isSuccess; }
    [[nodiscard]] bool IsCounting() const noexcept { return _indicatorRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Rv::Routine CountRoutine(Rv::Ref<VictoryAreaBehaviour> self);

    void HandleOnOuterEdgeEnter(const Rv::Ref<ISatellite>& satellite);
    void HandleOnOuterEdgeExit(const Rv::Ref<ISatellite>& satellite);
    void OnStartOrbiting();
    void OnFullOrbitDone();
    void BeginCount();
    void ShowIndicator(bool shown);
    [[nodiscard]] Rv::Vector3 SatelliteOffset() const;

    Rv::Vector3 _enterPoint{0.0f};
    float _currentAngle = 0.0f;
    float _lastFrameAngle = 0.0f;
    float _angle = 0.0f;
    bool _isInside = false;
    bool _validDirection = false;
    bool _isSuccess = false;
    Rv::RoutineHandle _indicatorRoutine;
    Rv::Ref<ISatellite> _satellite;
    Rv::ScopedConnection _enterConnection;
    Rv::ScopedConnection _exitConnection;
};

}  // namespace Tenvar
