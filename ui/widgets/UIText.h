#pragma once
// A label that wraps its text in a named rich-text style.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "ui/views/UIElement.h"

namespace Rv {
class Text;
}

class UIText : public UIElement {
public:
    Rv::Ref<Rv::Text> textComp;  ///< scene data, or found on the object or below
    std::string _style;          ///< scene data: a rich-text style name, optional

    void Initialize() override;
    void SetText(const std::string& t);
    /// With a style s: `<style="s">t</style>`; without one, t unchanged.
    [[nodiscard]] std::string SetStyle(const std::string& t) const;
    [[nodiscard]] glm::vec2 GetTextSizeDelta();
    void SetAlpha(float a);
    [[nodiscard]] float BaseFontSize() const noexcept { return _baseFontSize; }

protected:
    void OnEnable() override;

private:
    float _baseFontSize = 0.0f;
    bool _styleApplied = false;
};
