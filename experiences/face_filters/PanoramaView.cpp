/*
 * Puts an effect's material on the one sky box and switches the rotator on and off with it. Each
 * scene reference is checked on its own, so a missing rotator does not keep the sky box from
 * showing.
 */
#include "experiences/face_filters/PanoramaView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "experiences/face_filters/FaceEffectLists.h"
#include "experiences/face_filters/PanoramaRotator.h"

void PanoramaView::ActivateEffect(SkyBoxFaceEffect& effect) {
    if (Rv::MeshRenderer* sky = _skyBox.Get()) {
        // Material first, so the box does not come up bare: DeactivateEffect leaves it without
        // one.
        sky->SetSharedMaterial(effect.Material);
        sky->GetGameObject().SetActive(true);
    }
    if (PanoramaRotator* rotator = _itemRotator.Get()) rotator->SetActive(true);
}

// The argument goes unused: with a single sky box, whichever effect it shows is cleared.
void PanoramaView::DeactivateEffect(SkyBoxFaceEffect& /*effect*/) {
    if (Rv::MeshRenderer* sky = _skyBox.Get()) {
        sky->GetGameObject().SetActive(false);
        sky->SetSharedMaterial(nullptr);
    }
    if (PanoramaRotator* rotator = _itemRotator.Get()) rotator->SetActive(false);
}

std::shared_ptr<IFaceEffect> PanoramaView::GetFaceEffect(int effectID) const {
    return FirstFaceEffect(_skyBoxFaceEffects, effectID);
}

std::shared_ptr<IFaceEffect> PanoramaView::GetFaceEffect(std::string_view effectName) const {
    return FirstFaceEffect(_skyBoxFaceEffects, effectName);
}
