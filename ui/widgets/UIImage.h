#pragma once
// An image widget: fill, own material copies with animated properties, colour and cropping.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class Material;
}

class UIImage : public UIAnimatedElement {
public:
    Rv::Ref<Rv::Image> image;                        ///< scene data, or found on the object
    float fillRange = 1.0f;                          ///< scene data
    std::shared_ptr<Rv::Material> material;          ///< scene data: the shared material, optional
    std::shared_ptr<Rv::Material> materislInstance;  ///< the own copy, made on first change

    void Initialize() override;
    [[nodiscard]] float Fill() const noexcept { return _fill; }
    void SetFill(float v);
    void SetImage(const Rv::Sprite& sprite);
    void SetMaterial(std::shared_ptr<Rv::Material> m);
    /// The own copy when one was made, else the shared material (may be null).
    [[nodiscard]] Rv::Material* Material() const noexcept;
    void SetImageOpacity(float o);
    /// Each end of frame sets lerp(start, end, elapsed / duration) in game time, then calls `cb`.
    void AnimMatarialProperty(const std::string& name, float start, float end, float duration,
                              std::function<void()> cb);
    void SetMaterialProperty(const std::string& name, float value);
    void SetImageColor(const Rv::Color& c);
    [[nodiscard]] Rv::Color GetImageColor() const;
    /// Enlarges the image beyond a w x h frame so its sprite fills the frame without distortion.
    void CropSprite(float w, float h);
    void ResetCropSprite();

private:
    float _fill = 1.0f;
    std::array<float, 4> _originalOffset{};  // left, right, bottom, top
    bool _cropped = false;
    Rv::RoutineHandle _materialRoutine;
};
