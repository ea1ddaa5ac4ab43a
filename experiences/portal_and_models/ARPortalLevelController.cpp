/*
 * Runs a portal scene with a present and a future environment, and moves the viewer between the
 * locations in them. Placement events switch the camera's stencil mask and start the music, an
 * intro followed by a loop that fades in. A jump goes from TeleportToLocation to a coroutine that
 * announces the fade, waits, and lets ArriveAt do the whole change. ArriveAt also records the
 * current location and its index, which the next and previous spot methods and the choice of the
 * following fade build on.
 */
#include "experiences/portal_and_models/ARPortalLevelController.h"

#include <glm/geometric.hpp>

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/ar/ARRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "experiences/portal_and_models/PortalExperienceLocation.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

std::string_view EnumName(ARPortalLevelController::PortalEnviro e) noexcept {
    using E = ARPortalLevelController::PortalEnviro;
    switch (e) {
        case E::NONE: return "NONE";
        case E::PRESENT: return "PRESENT";
        case E::FUTURE: return "FUTURE";
    }
    // Reached only by a value outside the enumerators, which gives an empty name.
    return {};
}

std::string_view EnumName(ARPortalLevelController::Locations l) noexcept {
    using L = ARPortalLevelController::Locations;
    switch (l) {
        case L::NONE: return "NONE";
        case L::FUTURE_BASECAMP: return "FUTURE_BASECAMP";
        case L::FUTURE_SCIENCE_MODULE: return "FUTURE_SCIENCE_MODULE";
        case L::FUTURE_HABITAT: return "FUTURE_HABITAT";
        case L::FUTURE_ASTROBIOLOGY_LAB: return "FUTURE_ASTROBIOLOGY_LAB";
        case L::FUTURE_REGOLITH_COLLECTION: return "FUTURE_REGOLITH_COLLECTION";
        case L::FUTURE_SOLAR_POWER: return "FUTURE_SOLAR_POWER";
        case L::FUTURE_EXPLORATION_VEHICLE: return "FUTURE_EXPLORATION_VEHICLE";
        case L::FUTURE_PROPELLANT_PRODUCTION: return "FUTURE_PROPELLANT_PRODUCTION";
        case L::FUTURE_GREENHOUSE: return "FUTURE_GREENHOUSE";
        case L::PRESENT_PERS_MOVEMENT: return "PRESENT_PERS_MOVEMENT";
        case L::PRESENT_PERS_DRILL: return "PRESENT_PERS_DRILL";
        case L::PRESENT_PERS_DIRTY: return "PRESENT_PERS_DIRTY";
        case L::PRESENT_INGENUITY: return "PRESENT_INGENUITY";
        case L::PRESENT_MOUNTAINS: return "PRESENT_MOUNTAINS";
        case L::PRESENT_SUNSET: return "PRESENT_SUNSET";
    }
    return {};
}

void ARPortalLevelController::Initialize() {
    ARLevelController::Initialize();
    // Placement sees the whole scene; once placed, the environment shows only through the door.
    _placingStartedConnection = ARScenePlacingStarted.Subscribe([this] { OnPlacingStarted(); }, *this);
    _placedConnection = ARScenePlacingFinished.Subscribe([this] { OnPlaced(); }, *this);
    if (Rv::AudioSource* music = _backgroundMusic.Get()) {
        // Silent until the scene is placed; OnPlaced starts the music.
        music->Stop();
        music->loop = false;
    }
    SwitchToPresentEnviro();
}

void ARPortalLevelController::BeforeCloseLevel() {
    ARLevelController::BeforeCloseLevel();
    if (Rv::AudioSource* music = _backgroundMusic.Get()) music->Stop();
}

void ARPortalLevelController::OnPlacingStarted() { SetStencilMask(false); }

void ARPortalLevelController::OnPlaced() {
    SetStencilMask(true);
    Rv::AudioSource* music = _backgroundMusic.Get();
    // The mask above is switched on whether or not there is music to play.
    if (!music || !music->IsActiveAndEnabled()) return;
    music->clip = _introClip;
    music->loop = false;
    music->volume = 1.0f;
    music->Play();
    // Placing the scene again starts over with the intro, so a pending switch to the loop or a
    // running fade from the last placement must not cut in.
    BehaviourExtensions::KillRoutine(*this, _musicRoutine);
    // With no intro clip the wait is 0 seconds.
    const float introLength = _introClip ? _introClip->Length() : 0.0f;
    _musicRoutine = BehaviourExtensions::Delay(*this, introLength, [this] {
        // Looked up again, because the source may have gone during the wait.
        Rv::AudioSource* source = _backgroundMusic.Get();
        if (!source) return;
        source->clip = _loopClip;
        source->loop = true;
        source->volume = 0.0f;
        source->Play();
        // The same handle now holds the fade, so a new placement stops whichever stage is under
        // way.
        _musicRoutine = BehaviourExtensions::TickFor(
            *this, kMusicFadeIn,
            [this](float progress) {
                if (Rv::AudioSource* s = _backgroundMusic.Get()) s->volume = progress;
            },
            [this] {
                // Ends at full volume whatever progress the last tick gave.
                if (Rv::AudioSource* s = _backgroundMusic.Get()) s->volume = 1.0f;
            });
    });
}

void ARPortalLevelController::SetStencilMask(bool on) {
    if (Rv::GameObject* mask = _cameraStencilMask.Get()) mask->SetActive(on);
}

void ARPortalLevelController::TriggerOnEnterPortal() {
    _isPlayerInsidePortal = true;
    _wasPlayerInsidePortal = true;
    // Inside, the environment is seen all round and not only through the door.
    SetStencilMask(false);
    OnEnterPortal.Raise();
    // The flag keeps later entries out of the analytics, while OnEnterPortal is raised on each
    // one. It is set even when there is no logger.
    if (!_enterPortalEventSent) {
        _enterPortalEventSent = true;
        if (IAnalyticsLogger* analytics = Engine::AppManager::AnalyticsLog())
            analytics->LogCurrentPageEvent(AnalyticsEvent::portal_user_inside);
    }
}

// Leaves _wasPlayerInsidePortal true, so that flag still tells of an earlier visit.
void ARPortalLevelController::TriggerOnExitPortal() {
    _isPlayerInsidePortal = false;
    SetStencilMask(true);
    OnExitPortal.Raise();
}

void ARPortalLevelController::SwitchToPresentEnviro() {
    // Returning here keeps listeners from hearing of a change that did not happen.
    if (_currentEnviro == PortalEnviro::PRESENT) return;
    // The location is left before the future environment that may contain it is switched off.
    LeaveCurrentLocation();
    if (Rv::GameObject* future = _futureEnviro.Get()) future->SetActive(false);
    if (Rv::GameObject* present = _presentEnviro.Get()) present->SetActive(true);
    _currentEnviro = PortalEnviro::PRESENT;
    OnCurrentEnviroChange.Raise(PortalEnviro::PRESENT);
}

void ARPortalLevelController::SwitchToFutureEnviro() {
    if (_currentEnviro == PortalEnviro::FUTURE) return;
    HideLandingIntro();
    if (Rv::GameObject* present = _presentEnviro.Get()) present->SetActive(false);
    if (Rv::GameObject* future = _futureEnviro.Get()) future->SetActive(true);
    _currentEnviro = PortalEnviro::FUTURE;
    OnCurrentEnviroChange.Raise(PortalEnviro::FUTURE);
}

void ARPortalLevelController::LeaveCurrentLocation() {
    // _currentLocation is not cleared, so ExitLocation can be called more than once on the same
    // location.
    if (PortalExperienceLocation* current = _currentLocation.Get()) current->ExitLocation();
}

void ARPortalLevelController::HideLandingIntro() {
    if (Rv::GameObject* intro = _perseveranceLandingIntro.Get(); intro && intro->ActiveSelf()) intro->SetActive(false);
}

ARPortalLevelController::LocationChangeFade ARPortalLevelController::FadeFor(Locations current,
                                                                             Locations target) noexcept {
    // A label and the long fade go only with a change of era. From no location to a present one
    // gives no label and the short fade; from there to a future one gives the FUTURE label and the
    // long fade.
    const bool toFuture = IsFuture(target);
    bool changesEra = false;
    if (current == Locations::NONE)
        changesEra = toFuture;  // the environment starts in the present
    else
        changesEra = IsFuture(current) != toFuture;
    if (!changesEra) return {std::nullopt, kShortFade};
    return {toFuture ? LocalizationLabelType::FUTURE : LocalizationLabelType::PRESENT, kLongFade};
}

void ARPortalLevelController::TeleportToLocation(Locations location) {
    // One jump at a time: a new one replaces the one under way.
    if (_teleportRoutine.IsRunning()) StopRoutine(_teleportRoutine);
    _teleportRoutine = StartRoutine(TeleportRoutine(Rv::Ref<ARPortalLevelController>(this), location));
}

Rv::Routine ARPortalLevelController::TeleportRoutine(Rv::Ref<ARPortalLevelController> self, Locations location) {
    const PortalExperienceLocation* current = self->_currentLocation.Get();
    // Worked out before the wait, while _currentLocation is still the place being left.
    const LocationChangeFade fade = FadeFor(current ? current->location : Locations::NONE, location);
    // Stays empty when the era does not change or there is no localization service.
    std::string message;
    if (fade.label)
        if (const auto* loc = Engine::AppManager::Localization()) message = loc->Get(*fade.label);
    // Raised before the delay, so listeners can start the fade before the rig jumps.
    self->OnLocationChangeBegin.Raise(message, fade.duration);
    co_await Rv::WaitForSeconds{kJumpDelay};
    // The controller may have been destroyed during the wait.
    if (!self) co_return;
    self->ArriveAt(location);
}

void ARPortalLevelController::ArriveAt(Locations location) {
    // These steps run before the search, so a location that is not in the list still hides the
    // intro, leaves the old location and marks the viewer as inside, but raises no
    // OnLocationChange.
    HideLandingIntro();
    LeaveCurrentLocation();
    TriggerOnEnterPortal();  // a jump always puts the viewer inside
    if (_experiences.empty()) {
        Rv::Debug::LogError("Teleporter locations not defined");
        return;
    }
    int index = -1;
    for (size_t i = 0; i < _experiences.size(); ++i) {
        const PortalExperienceLocation* e = _experiences[i].Get();
        // Empty entries are skipped, and of two entries with the same location the first wins.
        if (e && e->location == location) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) return;
    PortalExperienceLocation& experience = *_experiences[static_cast<size_t>(index)].Get();
    Rv::GameObject* targetObject = experience.teleportLocation.Get();
    // A location without a teleport object of its own is used as the target itself.
    const Rv::Transform* target = targetObject ? &targetObject->GetTransform() : &experience.GetTransform();
    Rv::ARRig* rig = ARRig();
    Rv::Camera* camera = rig ? rig->GetCamera() : nullptr;
    // Without a rig or camera the viewer stays put, but the location is still entered below.
    if (rig && camera) MoveRigTo(rig->GetTransform(), camera->GetTransform(), *target);

    _currentSpotID = index;
    _currentLocation = &experience;
    if (IsFuture(location)) {
        if (_currentEnviro != PortalEnviro::FUTURE) SwitchToFutureEnviro();
    } else if (_currentEnviro != PortalEnviro::PRESENT) {
        SwitchToPresentEnviro();
    }
    // Must follow the switch above: _currentLocation is already the new location, and
    // SwitchToPresentEnviro calls ExitLocation on it.
    experience.EnterLocation();
    if (Rv::GameObject* portal = _portal.Get()) {
        Rv::Transform& door = portal->GetTransform();
        const Rv::Quaternion rotation = target->Rotation();
        door.SetRotation(rotation);
        // The offset is turned with the target, so the door stands in the same place relative to
        // the spot whichever way the spot faces.
        door.SetPosition(target->Position() + rotation * _portalOffsetInExperiments);
    }
    OnLocationChange.Raise(location);
}

void ARPortalLevelController::RotateAroundUp(Rv::Transform& t, const Rv::Vector3& pivot, float degrees) {
    const Rv::Quaternion turn = Rv::AngleAxis(degrees, Rv::Vector3(0.0f, 1.0f, 0.0f));
    // The offset from the pivot is turned and added back: with the pivot at the origin, (1, 0, 0)
    // turned by 180° lands on (-1, 0, 0).
    t.SetPosition(pivot + turn * (t.Position() - pivot));
    t.SetRotation(turn * t.Rotation());
}

void ARPortalLevelController::MoveRigTo(Rv::Transform& rig, const Rv::Transform& camera, const Rv::Transform& target) {
    const Rv::Vector3 goal = target.Position();
    const Rv::Vector3 eye = camera.Position();
    Rv::Vector3 p = rig.Position();
    // The rig moves by what the camera lacks, as the viewer may stand away from the rig's origin.
    // With the goal at x = 5, the eye at 2 and the rig at 1, the rig goes to 4 and carries the eye
    // to 5.
    p.x += goal.x - eye.x;
    // Height comes from the target alone, so the eye keeps its own height above the rig.
    p.y = goal.y;
    p.z += goal.z - eye.z;
    rig.SetPosition(p);
    // Both forwards flattened, so a camera looking down or a tilted target still turns about up only.
    Rv::Vector3 from = camera.Forward();
    from.y = 0.0f;
    Rv::Vector3 to = target.Forward();
    to.y = 0.0f;
    from = Rv::SafeNormalize(from);
    to = Rv::SafeNormalize(to);
    if (glm::dot(from, from) < 0.5f || glm::dot(to, to) < 0.5f) return;  // straight up or down: no heading
    // The eye now stands over the goal, so turning about it changes the heading and leaves the
    // viewer in place; this is why the move comes first.
    RotateAroundUp(rig, goal, Rv::SignedAngle(from, to, Rv::Vector3(0.0f, 1.0f, 0.0f)));
}

ARPortalLevelController::Locations ARPortalLevelController::GetLocationAtIndex(int index) const {
    // An index out of range and an empty entry both give NONE.
    if (index < 0 || index >= GetSpotsLength()) return Locations::NONE;
    const PortalExperienceLocation* e = _experiences[static_cast<size_t>(index)].Get();
    return e ? e->location : Locations::NONE;
}

bool ARPortalLevelController::NextSpotExist() const noexcept { return _currentSpotID < GetSpotsLength() - 1; }

bool ARPortalLevelController::PrevSpotExist() const noexcept { return _currentSpotID > 0; }

void ARPortalLevelController::FocusOnNextSpot() {
    // The index changes only on arrival, so a second call during the jump's delay asks for the
    // same spot again and does not skip one.
    const int next = _currentSpotID + 1;
    if (next < 0 || next >= GetSpotsLength()) return;
    TeleportToLocation(GetLocationAtIndex(next));
}

void ARPortalLevelController::FocusOnPrevSpot() {
    const int prev = _currentSpotID - 1;
    // At the first spot prev is -1 and nothing happens.
    if (prev < 0 || prev >= GetSpotsLength()) return;
    TeleportToLocation(GetLocationAtIndex(prev));
}

}  // namespace Tenvar
