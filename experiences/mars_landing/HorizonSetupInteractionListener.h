#pragma once
// Levelling the horizon: the left and right buttons (and the device's tilt) push a marker that
// drifts away from the centre; kept within 0.2 of it the landing moves slowly and the progress
// climbs at 0.35 per second. A held button moves the marker at a steady pace and it stops soon
// after the release, so a person's presses, a reaction time late, can keep it level.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "experiences/mars_landing/InteractionListener.h"

namespace Tenvar {

class HorizonSetupInteractionListener final : public InteractionListener {
public:
    static constexpr float kProgressSpeed = 0.35f;
    static constexpr float kInRangeAnimatorSpeed = 0.5f;
    /// The most a held button pushes: with the default sensitivity the marker moves 0.8 a second.
    static constexpr float kMaxButtonForce = 0.16f;
    /// What is left of the push each frame after the release.
    static constexpr float kReleasedForceKept = 0.85f;

    void OnLeftButtonDown() { _leftPressed = true; }
    void OnLeftButtonUp() { _leftPressed = false; }
    void OnRightButtonDown() { _rightPressed = true; }
    void OnRightButtonUp() { _rightPressed = false; }
    /// A scene-wired button: nudges the acceleration, which the next frame's buttons overwrite.
    void OnButtonDown(float dir);

    [[nodiscard]] glm::vec2 CurrentPivotPosition() const noexcept { return _currentPivotPosition; }
    [[nodiscard]] float Force() const noexcept { return _force; }
    [[nodiscard]] bool InRange() const noexcept { return _inRange; }

    bool _smoothData = true;
    glm::vec2 _sensivity{5.0f, 0.0f};
    glm::vec3 _currentAcceleration{0.0f};
    glm::vec2 _currentPivotPosition{1.0f, 0.0f};
    float _correctPivotTreshold = 0.2f;
    bool _leftPressed = false;
    bool _rightPressed = false;

protected:
    void Tick() override;

private:
    float _force = 0.0f;
    float _currentNoise = 0.0f;
    bool _inRange = false;
};

}  // namespace Tenvar
