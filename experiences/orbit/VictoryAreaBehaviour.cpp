/*
 * Follows a craft round the centre of a ring and raises an event once it has swept a full turn.
 * The outer edge's enter event stores the craft and starts a coroutine, which first finds the
 * direction of travel and then sums the change of angle frame by frame. Leaving the ring or a hold
 * stops that coroutine, and a later start counts from zero at the craft's position then. The
 * inside, direction and success flags are shared by the handlers and the coroutine, whose loops
 * test them each frame.
 */
#include "experiences/orbit/VictoryAreaBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "experiences/orbit/ISatellite.h"
#include "experiences/orbit/VictoryAreaEdge.h"
#include "experiences/orbit/VictoryAreaIndicator.h"
#include "experiences/orbit/VictoryAreaLineGenerator.h"

namespace Tenvar {

void VictoryAreaBehaviour::Awake() {
    if (_outerEdge) _outerEdge->SetRadius(_outerRadius);
    if (_innerLineGenerator) _innerLineGenerator->BuildArea(_innerRadius, _outerRadius);
    if (_outerLineGenerator) _outerLineGenerator->BuildArea(_innerRadius, _outerRadius);
}

void VictoryAreaBehaviour::OnEnable() {
    // The handlers capture this, so they are connected on enable and dropped again in OnDisable.
    if (VictoryAreaEdge* edge = _outerEdge.Get()) {
        _enterConnection = edge->onSpaceShipEnter.Subscribe(
            [this](const Rv::Ref<ISatellite>& satellite) { HandleOnOuterEdgeEnter(satellite); });
        _exitConnection = edge->onSpaceShipExit.Subscribe(
            [this](const Rv::Ref<ISatellite>& satellite) { HandleOnOuterEdgeExit(satellite); });
    }
}

void VictoryAreaBehaviour::OnDisable() {
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
}

Rv::Vector3 VictoryAreaBehaviour::SatelliteOffset() const {
    const ISatellite* satellite = _satellite.Get();
    // With no craft to read, the entry point stands in, which makes the measured angle 0.
    return satellite ? satellite->Position() - GetTransform().Position() : _enterPoint;
}

void VictoryAreaBehaviour::ShowIndicator(bool shown) {
    if (VictoryAreaIndicator* indicator = _indicator.Get()) shown ? indicator->Show() : indicator->Hide();
}

void VictoryAreaBehaviour::OnStartOrbiting() {
    _enterPoint = SatelliteOffset();
    // The fill's start is turned by the angle between the entry point and -z; entry exactly at -z
    // gives 0.
    if (_indicator) _indicator->SetRotation(Rv::SignedAngle(_enterPoint, {0.0f, 0.0f, -1.0f}, Rv::Vector3Up));
    _currentAngle = 0.0f;
    _lastFrameAngle = 0.0f;
    _angle = 0.0f;
}

void VictoryAreaBehaviour::BeginCount() {
    // Must come before the routine starts, since both of its loops measure from the entry point
    // and the zeroed angles set here.
    OnStartOrbiting();
    // Two count routines running together would both add to the same angle.
    StopRoutine(_indicatorRoutine);
    if (_indicator) _indicator->SetValue(_angle);
    ShowIndicator(true);
    _indicatorRoutine = StartRoutine(CountRoutine(Rv::Ref<VictoryAreaBehaviour>(this)));
}

void VictoryAreaBehaviour::HandleOnOuterEdgeEnter(const Rv::Ref<ISatellite>& satellite) {
    // Won is won until Restart: a craft coming back in must not bring the indicator back.
    if (_isSuccess) return;
    // Stored before BeginCount, which reads the craft's position for the entry point.
    _satellite = satellite;
    _isInside = true;
    BeginCount();
}

void VictoryAreaBehaviour::HandleOnOuterEdgeExit(const Rv::Ref<ISatellite>& /*satellite*/) {
    // The swept angle is left as it is, so SweptAngle still gives the last count until BeginCount
    // or Restart zeroes it.
    StopRoutine(_indicatorRoutine);
    ShowIndicator(false);
    _isInside = false;
    _validDirection = false;
}

void VictoryAreaBehaviour::Hold(bool hold) {
    if (hold) {
        StopRoutine(_indicatorRoutine);
        ShowIndicator(false);
        _validDirection = false;
        return;
    }
    // Releasing the hold starts nothing for a craft outside the ring or after a win.
    if (_isInside && !_isSuccess) BeginCount();
}

void VictoryAreaBehaviour::Restart() {
    StopRoutine(_indicatorRoutine);
    _angle = 0.0f;
    _currentAngle = 0.0f;
    _lastFrameAngle = 0.0f;
    // After this only a new enter event starts a count; Hold(false) alone does not.
    _isInside = false;
    _validDirection = false;
    _isSuccess = false;
    if (_indicator) _indicator->IndicatorReset();
    ShowIndicator(false);
}

void VictoryAreaBehaviour::OnFullOrbitDone() {
    // Set before the event is raised, so listeners see the won state and a Restart made by one of
    // them is not overwritten.
    _isSuccess = true;
    ShowIndicator(false);
    onFullOrbitDone.Raise();
}

Rv::Routine VictoryAreaBehaviour::CountRoutine(Rv::Ref<VictoryAreaBehaviour> self) {
    // Which way round the craft goes decides the fill direction.
    while (self && self->_isInside && !self->_validDirection && !self->_isSuccess) {
        // At the entry point the angle is 0 and neither branch is taken. The first change decides:
        // 0 to 2 sets the direction to true, 0 to -2 to false.
        const float a = Rv::SignedAngle(self->_enterPoint, self->SatelliteOffset(), Rv::Vector3Up);
        self->_currentAngle = a;
        if (a - self->_lastFrameAngle > 0.0f) {
            if (self->_indicator) self->_indicator->SetDirection(true);
            self->_validDirection = true;
        } else if (a - self->_lastFrameAngle < 0.0f) {
            if (self->_indicator) self->_indicator->SetDirection(false);
            self->_validDirection = true;
        }
        self->_lastFrameAngle = self->_currentAngle;
        co_await Rv::WaitForEndOfFrame{};
    }
    // The unsigned angle rises to 180° and falls back to 0 over one turn: its changes sum to 360°.
    while (self && self->_isInside && self->_validDirection && !self->_isSuccess) {
        const float a = Rv::Angle(self->_enterPoint, self->SatelliteOffset());
        // Going from 100° to 110° adds 10, and so does falling from 110° to 100° on the far half.
        self->_angle += std::fabs(a - self->_lastFrameAngle);
        self->_currentAngle = a;
        self->_lastFrameAngle = a;
        if (self->_angle > 360.0f) {
            self->_angle = 0.0f;
            self->OnFullOrbitDone();
            // Listeners ran just now and may have destroyed this component.
            if (!self) co_return;
        }
        // A sweep of 90° fills 0.25 of the image.
        if (self->_indicator) self->_indicator->SetValue(self->_angle / 360.0f);
        co_await Rv::WaitForEndOfFrame{};
    }
}

}  // namespace Tenvar
