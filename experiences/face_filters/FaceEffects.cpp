/*
 * Passes each switch on to whoever carries it out: a single effect hands itself to the view it
 * refers to, and a combined effect calls its members. An effect whose view reference is empty does
 * nothing.
 */
#include "experiences/face_filters/FaceEffects.h"

#include "experiences/face_filters/FaceFilterCameraView.h"
#include "experiences/face_filters/PanoramaView.h"

void CameraPostprocessFaceEffect::Activate() {
    // The member has the same name as the class, so the leading :: is needed to name the type.
    if (::FaceFilterCameraView* view = FaceFilterCameraView.Get()) view->ActivateEffect(*this);
}

void CameraPostprocessFaceEffect::Deactivate() {
    if (::FaceFilterCameraView* view = FaceFilterCameraView.Get()) view->DeactivateEffect(*this);
}

void SkyBoxFaceEffect::Activate() {
    if (::PanoramaView* view = PanoramaView.Get()) view->ActivateEffect(*this);
}

void SkyBoxFaceEffect::Deactivate() {
    if (::PanoramaView* view = PanoramaView.Get()) view->DeactivateEffect(*this);
}

CombineFaceEffect::CombineFaceEffect(std::vector<std::shared_ptr<IFaceEffect>> faceEffects)
    : _faceEffects(std::move(faceEffects)) {}

void CombineFaceEffect::Activate() {
    for (const auto& e : _faceEffects)
        if (e) e->Activate();
}

void CombineFaceEffect::Deactivate() {
    // Members go off in the same order as they went on, not in reverse.
    for (const auto& e : _faceEffects)
        if (e) e->Deactivate();
}
