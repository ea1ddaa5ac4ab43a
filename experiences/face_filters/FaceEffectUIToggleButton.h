#pragma once
// An effect's toggle button: it reports its effect ID through the callback it was set up with.
#include <functional>
#include <optional>

#include "engine/ui/Image.h"
#include "ui/widgets/UIToggleButton.h"

class FaceEffectUIToggleButton : public UIToggleButton {
public:
    using Callback = std::function<void(int)>;

    /// Joins `group`, keeps the ID and the callback, and shows the thumbnail when one is given.
    void InitilizeButton(UIToggleGroup* group, int faceEffectID, const std::optional<Rv::Sprite>& thumbnail, Callback callBack);
    /// The button's click: the callback with the effect ID, if set up.
    void PointerClick();
    /// Empty: the button is set up only by InitilizeButton.
    void Initialize() override {}
    [[nodiscard]] int FaceEffectID() const noexcept { return _faceEffectID; }

private:
    Callback _callBack;
    int _faceEffectID = 0;
};
