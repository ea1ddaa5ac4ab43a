/*
 * Drives an engine image: its fill, sprite, material, colour and crop. Materials have two levels:
 * a shared one, and an own copy that SetMaterialProperty makes on the first change and that then
 * takes precedence. AnimMatarialProperty feeds its steps through SetMaterialProperty, so it
 * animates the copy, and SetMaterial discards that copy. Cropping works from offsets remembered at
 * the first crop.
 */
#include "ui/widgets/UIImage.h"

#include <cmath>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

using Tenvar::Extensions::BehaviourExtensions;

void UIImage::Initialize() {
    UIAnimatedElement::Initialize();
    if (!image) image = Rv::Ref<Rv::Image>(GetGameObject().GetComponent<Rv::Image>());
    // Each run goes back to a full fill, so a fill set before Initialize is lost.
    _fill = 1.0f;
    if (image) image->SetFillAmount(fillRange);
}

void UIImage::SetFill(float v) {
    _fill = v;
    if (!image) {
        Rv::Debug::LogError("No image component to set fill");
        return;
    }
    // fillRange is the share that counts as full: with fillRange 0.75, a fill of 0.5 gives the
    // image 0.375, while Fill() still returns 0.5.
    image->SetFillAmount(fillRange * v);
}

void UIImage::SetImage(const Rv::Sprite& sprite) {
    if (!IsInitialized()) Initialize();
    if (!image) {
        Rv::Debug::LogError("No image component to set image");
        return;
    }
    image->sprite = sprite;
}

void UIImage::SetMaterial(std::shared_ptr<Rv::Material> m) {
    if (!IsInitialized()) Initialize();
    if (!image) {
        Rv::Debug::LogError("No image component to set material");
        return;
    }
    material = std::move(m);
    // Dropped because Material() prefers the copy and would go on returning the old one. A null
    // material ends up as an empty name and no draw material.
    materislInstance.reset();
    image->material = material ? material->name : std::string();
    image->drawMaterial = material;
}

Rv::Material* UIImage::Material() const noexcept {
    return materislInstance ? materislInstance.get() : material.get();
}

void UIImage::SetMaterialProperty(const std::string& name, float value) {
    Rv::Material* current = Material();
    if (!current || !current->HasProperty(name)) return;
    if (!materislInstance) {
        // material is not null here: without a copy, the non-null current material can only have
        // come from it.
        materislInstance = std::make_shared<Rv::Material>(*material);
        if (image) {
            image->material = materislInstance->name;
            image->drawMaterial = materislInstance;
        }
    }
    materislInstance->SetFloat(name, value);
}

void UIImage::AnimMatarialProperty(const std::string& name, float start, float end, float duration,
                                   std::function<void()> cb) {
    // When the property is missing, the callback runs at once and an animation already running is
    // left alone.
    Rv::Material* current = Material();
    if (!current || !current->HasProperty(name)) {
        if (cb) cb();
        return;
    }
    // One handle serves all properties, so animating a second property stops the first.
    BehaviourExtensions::KillRoutine(*this, _materialRoutine);
    const Rv::Ref<UIImage> self(this);
    // The end value itself is not written: the callback decides what comes next.
    _materialRoutine = BehaviourExtensions::TickFor(
        *this, duration,
        [self, name, start, end](float p) {
            if (self) self->SetMaterialProperty(name, start + (end - start) * p);
        },
        std::move(cb), Rv::YieldInstruction::EndOfFrame());
}

void UIImage::SetImageOpacity(float o) {
    if (image) image->color.a = o;
}

void UIImage::SetImageColor(const Rv::Color& c) {
    if (image) image->color = c;
}

Rv::Color UIImage::GetImageColor() const {
    return image ? image->color : Rv::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

void UIImage::CropSprite(float w, float h) {
    if (!IsInitialized()) Initialize();
    Rv::RectTransform& rt = rectTransform();
    // Saved only once, so repeated crops each start from the uncropped offsets instead of growing
    // the image further. ResetCropSprite keeps the saved values for the next crop.
    if (!_cropped) {
        _originalOffset = {rt.OffsetMin().x, rt.OffsetMax().x, rt.OffsetMin().y, rt.OffsetMax().y};
        _cropped = true;
    }
    if (!image || !image->sprite) return;
    const glm::vec2 tex = image->sprite->size;
    if (tex.x <= 0.0f || tex.y <= 0.0f || w <= 0.0f || h <= 0.0f) return;
    const float aspect = tex.x / tex.y;
    float extendX = 0.0f;
    float extendY = 0.0f;
    // Compares sprite and frame proportions to pick the side that must stick out. A 200 x 100
    // sprite in a 100 x 100 frame has aspect 2 against 1: at height 100 it is 200 wide, so extendX
    // is |100 - 200| / 2 = 50 on the left and on the right. A 100 x 200 sprite gets extendY 50
    // instead.
    if (aspect < w / h)
        extendY = std::abs(h - w / tex.x * tex.y) / 2.0f;
    else
        extendX = std::abs(w - h / tex.y * tex.x) / 2.0f;
    // The minimum moves out by as much as the maximum, which keeps the image centred.
    rt.SetOffsetMin({_originalOffset[0] - extendX, _originalOffset[2] - extendY});
    rt.SetOffsetMax({_originalOffset[1] + extendX, _originalOffset[3] + extendY});
}

void UIImage::ResetCropSprite() {
    // Before the first crop the saved offsets are still zeros and must not be applied.
    if (!_cropped) return;
    Rv::RectTransform& rt = rectTransform();
    rt.SetOffsetMin({_originalOffset[0], _originalOffset[2]});
    rt.SetOffsetMax({_originalOffset[1], _originalOffset[3]});
}
