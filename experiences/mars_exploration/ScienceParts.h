#pragma once
// The scene data of the science tasks: the rover's mast head with its laser and microphone
// effect, the panorama around the AR camera, and the tasks' sequences with their recording,
// readings and targets, each on a spot's object.
#include "engine/math/Color.h"

namespace Rv {
class GameObject;
class Transform;
}  // namespace Rv
class AR360Image;

namespace Tenvar {

class PhotoCaptureAnimationSequence;
class RoverCameraDevice;
class SendingDataAnimationSequence;
class SoundRecordingAnimationSequence;
class SupercamAnimationSequence;
class WeatherMeasurementAnimationSequence;

/// The layer the panorama is drawn on: while it shows, the camera sees only this layer.
inline constexpr int kPanoramaLayer = 30;

/// Fits the rover's mast: it pans at `mast` and tilts at `head`, whose forward axis the laser
/// follows onto whatever lies on the `laserMask` layers. The rover takes it as its camera device.
RoverCameraDevice& AddRoverMastHead(Rv::GameObject& mast, Rv::GameObject& head, int laserMask);

/// The picture all round the user for the panorama task, under `parent`, hidden until shown.
AR360Image& AddMarsPanorama(Rv::GameObject& parent);

PhotoCaptureAnimationSequence& AddPhotoTask(Rv::GameObject& spot, AR360Image& panorama);
/// With the prepared recording (wind and the rover's own sounds).
SoundRecordingAnimationSequence& AddSoundTask(Rv::GameObject& spot);
/// A dust devil passes `devilAt` (a world point) while the readings run.
WeatherMeasurementAnimationSequence& AddWeatherTask(Rv::GameObject& spot, Rv::Transform& devilAt);
SupercamAnimationSequence& AddLaserTask(Rv::GameObject& spot, Rv::Transform& target);
SendingDataAnimationSequence& AddSendingTask(Rv::GameObject& spot);

}  // namespace Tenvar
