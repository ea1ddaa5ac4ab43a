/*
 * Tasks, vehicles and views meet in this class, so that they need not know one another. A task
 * finds the level, asks it to change who holds control, and hands itself to one of the Begin
 * methods, whose event carries it on to the subscribed panel. Messages and marker targets travel
 * the same way, from a task's call to an event. Routine handles and connections are private
 * members, so waits and subscriptions belong to the level and not to the callers.
 */
#pragma once
// The Mars exploration's level: which vehicle the user controls, the spot sequence, success and
// failure (with the result delay, the analytics and the save's fail counter), the rover's health
// relay, the information line and the direction marker, the camera zoom onto the rover, and the
// background music. The heads-up view follows it through its events.
#include <functional>
#include <memory>
#include <string>

#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "experiences/mars_exploration/ExplorerTypes.h"

namespace Rv {
// Forward declarations are enough here because the class holds these types only through references
// and pointers. A source file that calls into one of them includes its header itself, as the
// direction marker does for the occlusion mask.
class AudioSource;
class GameObject;
class Transform;
}  // namespace Rv
class ARCameraFollow;
class ARCameraZoom;

namespace Tenvar {

class ClickExplorerInteraction;
class DirectionMarker;
class ExplorerSpots;
class HelicopterController;
class ISkyreachRecorder;
class MarsExplorerDialogs;
class OcclusionMask;
class RoverController;
class PhotoCaptureAnimationSequence;
class SendingDataAnimationSequence;
class SoundRecordingAnimationSequence;
class WeatherMeasurementAnimationSequence;

class ARMarsExplorerLevelController final : public ARLevelController {
public:
    // NONE is the starting value, held before any vehicle has been given to the user.
    enum class ControlType : int32_t { NONE = 0, ROVER = 1, HELICOPTER = 2 };
    using Action = std::function<void()>;

    static constexpr float kSuccessDelay = 1.0f;
    static constexpr float kFailureDelay = 2.0f;
    static constexpr float kMusicFadeDuration = 2.0f;
    static constexpr float kMusicVolume = 0.5f;

    Rv::Event<> OnGameSuccess;
    Rv::Event<> OnGameFailed;
    Rv::Event<> OnGameSuccessDelayed;
    Rv::Event<> OnGameFailedDelayed;
    Rv::Event<ControlType> OnControlTypeChange;
    // Has the shape of the tasks' countdown callback. There the first number is progress and the
    // second depends on the task: elapsed time for a tap, helicopter energy for a terrain scan, 0
    // for aiming and turning.
    Rv::Event<float, float> OnSpotCountdownUpdate;
    // The string comes by reference, so a listener that needs it after the call must copy it, as
    // the terrain scan does to remember the last line shown.
    Rv::Event<const std::string&> OnInfoMessageAppear;
    // A listener should allow for null: the terrain scan asks for a null target when nothing is
    // left to point at.
    Rv::Event<Rv::Transform*> OnLocationMarkerAppear;
    Rv::Event<float> OnRoverHealthChange;
    // These payloads are plain pointers that pass no ownership. A view that keeps one beyond the
    // call should hold it in a Ref and test it at each use, as the tap panel does.
    Rv::Event<SoundRecordingAnimationSequence*> OnSoundRecordingBegin;
    Rv::Event<PhotoCaptureAnimationSequence*> OnPhotoCaptureBegin;
    Rv::Event<WeatherMeasurementAnimationSequence*> OnWeatherMeasurementBegin;
    Rv::Event<SendingDataAnimationSequence*> OnSendingDataBegin;
    Rv::Event<ClickExplorerInteraction*> OnClickInteractionBegin;

    // Scene data.
    Rv::Ref<MarsExplorerDialogs> _dialogs;
    Rv::Ref<ARCameraZoom> _arCameraZoom;
    Rv::Ref<ExplorerSpots> _spots;
    Rv::Ref<RoverController> _roverController;
    Rv::Ref<HelicopterController> _helicopterController;
    // The default curve is flat, with value 1 at both scale 0 and scale 1, so scale has no effect
    // until the scene supplies another curve.
    Rv::AnimationCurve _zoomBySceneScale = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Rv::Ref<Rv::GameObject> _cameraMask;
    Rv::Ref<OcclusionMask> _occlusionMask;
    Rv::Ref<ARCameraFollow> _cameraFollower;
    Rv::Ref<DirectionMarker> _directionMarker;
    Rv::Ref<Rv::AudioSource> _backgroundMusic;
    /// The developer keys (1, 2, 5) are read only in development runs.
    bool _developerKeys = false;
    /// The screen recorder; empty: nothing records and no outcome waits for a share.
    std::shared_ptr<ISkyreachRecorder> recorder;

    // Null when the scene has no such reference; the tasks test the result before using it.
    [[nodiscard]] RoverController* Rover() const noexcept { return _roverController.Get(); }
    [[nodiscard]] HelicopterController* Helicopter() const noexcept { return _helicopterController.Get(); }
    [[nodiscard]] ControlType CurrentControlType() const noexcept { return _currentControlType; }
    [[nodiscard]] MarsExplorerDialogs* Dialogs() const noexcept { return _dialogs.Get(); }
    [[nodiscard]] MarsExploreFailType FailReason() const noexcept { return _failReason; }
    [[nodiscard]] OcclusionMask* GetOcclusionMask() const noexcept { return _occlusionMask.Get(); }
    [[nodiscard]] bool IsRecordingOrSharing() const;
    [[nodiscard]] bool IsFocusOnRover() const noexcept { return _isfocusOnRover; }
    // Covers two separate waits. Testing the routine alone would give false when it has ended but
    // the share has not.
    [[nodiscard]] bool IsResultPending() const noexcept { return _resultRoutine.IsRunning() || _waitingForShare; }

    /// The exploration level of the open scene, or nullptr.
    [[nodiscard]] static ARMarsExplorerLevelController* Current();

    // The aim task calls this on completion, to give back the control it took at its start.
    void ShitchToRover();
    void SwitchToHelicopter();
    // The tap, aim and turning tasks call this while initializing, before they animate or steer
    // the rover themselves.
    void DisableAllMachines();
    void SetHelicopterVisible(bool val, float delay);
    void SendInfoMessage(const std::string& message);
    void UpdateLocationMarker(Rv::Transform* target);
    void ZoomOnRover(Action onComplete);
    void SetDefaultZoom(Action onComplete);
    void SwitchFocusOnRover();
    void FadeInBackgroundAudio();
    void FadeOutBackgroundAudio();
    // The five Begin methods only raise their event and keep no pointer to the task, so a view
    // must be subscribed before the task starts.
    void SoundRecordingBegin(SoundRecordingAnimationSequence* seq) { OnSoundRecordingBegin.Raise(seq); }
    void PhotoCaptureBegin(PhotoCaptureAnimationSequence* seq) { OnPhotoCaptureBegin.Raise(seq); }
    void WeatherMeasurementBegin(WeatherMeasurementAnimationSequence* seq) { OnWeatherMeasurementBegin.Raise(seq); }
    void SendingDataBegin(SendingDataAnimationSequence* seq) { OnSendingDataBegin.Raise(seq); }
    void ClickInteractionBegin(ClickExplorerInteraction* interaction) { OnClickInteractionBegin.Raise(interaction); }
    void OnMissionFailed(MarsExploreFailType type);
    void OnBackButtonPressed();
    void OnGameplayReset() override;
    void OnARPlaced() override;

protected:
    void Initialize() override;
    void OnGameplayFinished() override;
    void Update() override;
    void BeforeCloseLevel() override;

private:
    void SetControlType(ControlType t);
    void OnRoverHealthChanged(float val);
    void OnMissionSuccess();
    void RunMissionFailure();
    void FinishResult(bool failed);
    void ShareComplete();
    void SwitchTo(ControlType t, Rv::GameObject* vehicle);
    void FadeMusic(float from, float to);

    Rv::RoutineHandle _resultRoutine;
    ControlType _currentControlType = ControlType::NONE;
    // Stays NONE until a failure is recorded, so FailReason is meaningful only after one.
    MarsExploreFailType _failReason = MarsExploreFailType::NONE;
    bool _isfocusOnRover = false;
    bool _waitingForShare = false;
    Rv::RoutineHandle _musicRoutine;
    Rv::RoutineHandle _helicopterVisibleRoutine;
    // Kept as members because a scoped connection ends with its handle; a local one would end with
    // the method that made it.
    Rv::ScopedConnection _spotsCountdownConnection;
    Rv::ScopedConnection _spotsFinishedConnection;
    Rv::ScopedConnection _healthConnection;
    Rv::ScopedConnection _rockConnection;
    Rv::ScopedConnection _shareConnection;
};

[[nodiscard]] std::string_view EnumName(ARMarsExplorerLevelController::ControlType t) noexcept;

}  // namespace Tenvar
