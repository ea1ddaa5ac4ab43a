/*
 * Hides both watermark layouts and then shows the one for the screen's shape, so Apply does not
 * leave two on.
 */
#include "ar/ui/WatermarkRatio.h"

#include "engine/platform/Application.h"
#include "engine/ui/CanvasScaler.h"

void WatermarkRatio::Apply() {
    Rv::GameObject* portrait = _portraitWatermark.Get();
    Rv::GameObject* landscape = _landscapeWatermark.Get();
    if (portrait) portrait->SetActive(false);
    if (landscape) landscape->SetActive(false);
    if (!_scaler) return;
    // A square screen is not wide, so it gets the portrait layout.
    const bool wide = Rv::Screen::Width() > Rv::Screen::Height();
    if (Rv::GameObject* shown = wide ? landscape : portrait) shown->SetActive(true);
}
