#pragma once
// The panorama task: a 360-degree picture surrounds the user until the panel's capture; the task
// completes when the user continues from the preview.
#include "engine/core/Object.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

class AR360Image;

namespace Tenvar {

class PhotoCaptureAnimationSequence final : public AnimationSequence {
public:
    Rv::Ref<AR360Image> _360Image;  ///< scene data

    void StartAnimation(Callback onComplete) override;
    /// The shutter: the picture goes, the panel shows its preview.
    void Capture();
    void Continue();
};

}  // namespace Tenvar
