#pragma once
// The one place where raw touches become gestures: taps, swipes, holds, and the back key.
// Positions are screen pixels, origin bottom-left, y up.
#include <glm/glm.hpp>

#include "core/app/HubService.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar {

class GlobalInput final : public Rv::Component, public Engine::IHubService {
public:
    Rv::Event<glm::vec2> onTap;
    Rv::Event<glm::vec2> onFingerDown;
    Rv::Event<glm::vec2> onFingerUp;
    Rv::Event<glm::vec2> onSwipeBegin;
    Rv::Event<glm::vec2> onSwipeProcess;
    Rv::Event<glm::vec2> onSwipeEnd;
    Rv::Event<glm::vec2> onSwipeInDirection;
    Rv::Event<glm::vec2> onSwipeInDirectionProcess;
    Rv::Event<glm::vec2> onFingerHold;
    Rv::Event<glm::vec2> onFingerHoldSwipe;
    Rv::Event<glm::vec2> onFingerHoldEnd;
    Rv::Event<> OnEscapePressed;
    /// A handler of OnEscapePressed that acted on the key says so; later handlers of the same
    /// press then leave it alone.
    void ConsumeEscape() noexcept { _escapeConsumed = true; }
    [[nodiscard]] bool EscapeConsumed() const noexcept { return _escapeConsumed; }

    // Scene data.
    bool _disableEscapeButton = false;
    bool _disableMultitouch = false;
    float _swipeBeginHorizontalTreshold = 0.01f;  ///< fraction of the screen width, pixels once initialized
    float _swipeBeginVerticalTreshold = 0.01f;    ///< fraction of the screen height, pixels once initialized
    float _fingerHoldTimeout = 0.3f;              ///< unscaled seconds

    /// Converts the thresholds to pixels and applies the multi-touch switch; once only.
    void Initialize();
    [[nodiscard]] bool IsPointerOverUIObject() const noexcept { return _isPointerOverUIFlag; }
    void ClearEvents() noexcept;
    /// The first touch's position (the mouse in the editor).
    [[nodiscard]] static glm::vec2 GetDeviceTouch0Position() noexcept;
    /// The same, raised by 0.15 of the screen height.
    [[nodiscard]] static glm::vec2 GetDeviceTouch0AboveFingerPosition() noexcept;
    /// One of the four axis directions, or zero for a diagonal.
    [[nodiscard]] static glm::vec2 GetSwipeDir(glm::vec2 v) noexcept;

    [[nodiscard]] Engine::HubService HubSlot() const noexcept override { return Engine::HubService::Input; }
    void OnHubInitialize(Engine::AppManager&) override { Initialize(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ClearEvents(); }

private:
    bool _escapeConsumed = false;
    void GestureStep();
    void BeginSwipe(glm::vec2 position);
    void RefreshOverUiFlag();
    void ResetTouchState() noexcept;

    glm::vec2 _firstPressPos{0.0f};
    glm::vec2 _currentSwipe{0.0f};
    float _fingerHoldCurrentTimeout = 0.0f;
    bool _fingerHoldStill = false;
    bool _fingerHoldStillTriggered = false;
    bool _twoTouchActive = false;
    bool _isPointerOverUIFlag = false;
    bool _isInitialized = false;
    bool swipeBegin = false;
    glm::vec2 lastSwipe{0.0f};
};

}  // namespace Tenvar
