/*
 * Swaps the camera's culling mask and attaches the photo to the camera while it shows, then undoes
 * both. Show initializes on demand, Update levels the photo each frame until FreezeImage, and Hide
 * ends either state.
 */
#include "ar/helpers/AR360Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
}

bool AR360Image::Initialize() {
    // The camera's mask is saved once only; saving it on a second Show would store the photo's
    // layer as the mask to restore.
    if (_isInitialized) return true;
    if (!_arCam) _arCam = Rv::Ref<Rv::Camera>(Rv::Camera::Main());
    Rv::Camera* camera = _arCam.Get();
    if (!camera) return false;
    _cameraCullingMask = camera->cullingMask;
    _isInitialized = true;
    return true;
}

void AR360Image::Start() {
    if (_showOnAwake)
        Show();
    else
        Hide();
}

void AR360Image::Show() {
    if (!Initialize()) return;
    Rv::Camera* camera = _arCam.Get();
    camera->cullingMask = _360ImageLayer;
    _freezeCameraRotation = kIdentity;
    _frozen = false;
    if (Rv::GameObject* graphic = _graphic.Get()) {
        Rv::Transform& t = graphic->GetTransform();
        t.SetParent(&camera->GetTransform(), false);
        t.SetLocalPosition(glm::vec3(0.0f));
        // Set in world space after parenting, so the camera's current turn is cancelled out.
        t.SetRotation(kIdentity);
        graphic->SetActive(true);
    }
    _isEnabled = true;
}

void AR360Image::Update() {
    if (!_isEnabled || IsFrozen()) return;
    // It moves with the camera but stays level.
    if (Rv::GameObject* graphic = _graphic.Get()) graphic->GetTransform().SetRotation(kIdentity);
}

void AR360Image::FreezeImage() {
    Rv::Camera* camera = _arCam.Get();
    Rv::GameObject* graphic = _graphic.Get();
    if (!camera || !graphic) return;
    _freezeCameraRotation = camera->GetTransform().Rotation();
    _frozen = true;
    // With _frozen set, Update no longer levels the photo, so the parent's turn carries it along.
    graphic->GetTransform().SetParent(&camera->GetTransform(), true);
}

void AR360Image::Hide() {
    // Before initialization the saved mask is just the default -1 and must not reach the camera.
    if (_isInitialized)
        if (Rv::Camera* camera = _arCam.Get()) camera->cullingMask = _cameraCullingMask;
    if (Rv::GameObject* graphic = _graphic.Get()) {
        graphic->SetActive(false);
        graphic->GetTransform().SetParent(nullptr, true);
    }
    _isEnabled = false;
    _frozen = false;
}
