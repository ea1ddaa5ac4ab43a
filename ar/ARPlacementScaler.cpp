/*
 * Mirrors the level's normalized scale into the button row. OnShown has to run first, since it
 * finds the level and makes the first selection; after that Update polls the scale and selects
 * again only when the value differs from the cached one.
 */
#include "ar/ARPlacementScaler.h"

#include <cmath>

#include "ar/ARLevelController.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Tenvar {

void ARPlacementScaler::OnShown() {
    _aRLevelController = dynamic_cast<ARLevelController*>(LevelController::Instance());
    if (!_aRLevelController) {
        Rv::Debug::LogWarning("ARPlacementScaler: the level is not an AR level");
        return;
    }
    _shown = true;
    _normalizedScaleCache = _aRLevelController->SceneNormalizedScale();
    SelectMatchingButton();
}

void ARPlacementScaler::Update() {
    if (!_shown || !_aRLevelController) return;
    const float current = _aRLevelController->SceneNormalizedScale();
    if (current == _normalizedScaleCache) return;
    _normalizedScaleCache = current;
    SelectMatchingButton();
}

void ARPlacementScaler::SelectMatchingButton() {
    Rv::Debug::Log(Rv::Str("_normalizedScaleCache ", _normalizedScaleCache));
    _selected = -1;
    // The first preset within 0.01 wins: a cached 0.2 matches 0.205 but not 0.25.
    for (size_t i = 0; i < _scales.size(); ++i)
        if (std::abs(_scales[i] - _normalizedScaleCache) < 0.01f) {
            _selected = static_cast<int>(i);
            break;
        }
    // Deselecting comes first, so a scale without a preset leaves no button selected.
    if (deselectAll) deselectAll();
    if (_selected >= 0 && selectButton) selectButton(_selected);
}

}  // namespace Tenvar
