/*
 * Runs the laser shot as a fixed timeline: aim the mast, fire with sound, stop, release the mast,
 * complete. StartAnimation replaces a running timeline with a new one. The mast, ray and audio are
 * looked up anew at each step, and a missing one skips only its own action, so the task still
 * completes on time.
 */
#include "experiences/mars_exploration/sequences/SupercamAnimationSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/RoverSupercamRay.h"

namespace Tenvar {
namespace {

RoverAudio* AudioOf(const RoverController* rover) { return rover ? rover->Audio() : nullptr; }

}  // namespace

void SupercamAnimationSequence::StartAnimation(Callback onComplete) {
    AnimationSequence::StartAnimation(std::move(onComplete));
    StopRoutine(_laserRoutine);
    _laserRoutine = StartRoutine(LaserRoutine(Rv::Ref<SupercamAnimationSequence>(this)));
}

Rv::Routine SupercamAnimationSequence::LaserRoutine(Rv::Ref<SupercamAnimationSequence> self) {
    SupercamAnimationSequence& s = *self;  // the routine ends with its owner
    // The point's position is read once, so the mast is not told of later movement. Without a
    // point the mast is not turned, but the remaining steps still run.
    if (RoverCameraDevice* mast = MastOf(s.Rover()))
        if (const Rv::Transform* point = s._lookAtPoint.Get()) mast->EnableLookAtPosition(point->Position());
    co_await Rv::WaitForSeconds{kAimDuration};
    if (RoverCameraDevice* mast = MastOf(s.Rover()))
        if (RoverSupercamRay* ray = mast->SupercamRay()) ray->EnableRay();
    if (RoverAudio* audio = AudioOf(s.Rover())) audio->PlayScanning();
    co_await Rv::WaitForSeconds{kLaserDuration};
    if (RoverCameraDevice* mast = MastOf(s.Rover()))
        if (RoverSupercamRay* ray = mast->SupercamRay()) ray->DisableRay();
    if (RoverAudio* audio = AudioOf(s.Rover())) audio->StopAllDevicesAudio();
    // The mast holds its aim for half a second after the ray goes off, then gets another half
    // second once released: 3 + 5 + 0.5 + 0.5 = 9 s.
    co_await Rv::WaitForSeconds{kSettleDuration};
    if (RoverCameraDevice* mast = MastOf(s.Rover())) mast->DisableLookAtPosition();
    co_await Rv::WaitForSeconds{kSettleDuration};
    s.SetAnimationComplete();
}

}  // namespace Tenvar
