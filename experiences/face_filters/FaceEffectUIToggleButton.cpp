/*
 * Sets up one effect button and passes its clicks on: PointerClick hands back the ID that
 * InitilizeButton stored, through the callback stored with it.
 */
#include "experiences/face_filters/FaceEffectUIToggleButton.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/UIImage.h"

void FaceEffectUIToggleButton::InitilizeButton(UIToggleGroup* group, int faceEffectID,
                                               const std::optional<Rv::Sprite>& thumbnail, Callback callBack) {
    SetGroup(group);
    _faceEffectID = faceEffectID;
    _callBack = std::move(callBack);
    // The base class is named because this class overrides Initialize with an empty body, so a
    // plain call would do nothing.
    UIToggleButton::Initialize();
    if (!thumbnail) return;
    if (auto* image = GetGameObject().GetComponent<Rv::Image>()) image->sprite = thumbnail;
}

void FaceEffectUIToggleButton::PointerClick() {
    if (_callBack) _callBack(_faceEffectID);
}
