/*
 * Applies a camera effect by lending its material to the one full-screen pass, and looks effects
 * up in the view's list. The pass is shared, so activating a second effect replaces the material
 * of the first.
 */
#include "experiences/face_filters/FaceFilterCameraView.h"

#include "ar/helpers/CameraEffects.h"
#include "experiences/face_filters/FaceEffectLists.h"

void FaceFilterCameraView::ActivateEffect(CameraPostprocessFaceEffect& effect) {
    auto* pass = _cameraPostprocess.Get();
    if (!pass) return;
    pass->SetMaterial(effect.Material);
    pass->SetEnabled(true);
}

void FaceFilterCameraView::DeactivateEffect(CameraPostprocessFaceEffect& /*effect*/) {
    auto* pass = _cameraPostprocess.Get();
    if (!pass) return;
    // The pass is disabled before its material is taken away, the reverse of ActivateEffect, so it
    // isn't left enabled without one in between.
    pass->SetEnabled(false);
    pass->SetMaterial(nullptr);
}

std::shared_ptr<IFaceEffect> FaceFilterCameraView::GetFaceEffect(int effectID) const {
    return FirstFaceEffect(_cameraEffects, effectID);
}

std::shared_ptr<IFaceEffect> FaceFilterCameraView::GetFaceEffect(std::string_view effectName) const {
    return FirstFaceEffect(_cameraEffects, effectName);
}
