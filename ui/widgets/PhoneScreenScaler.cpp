/*
 * Gives a canvas scaler the portrait reference size and picks its match mode by platform.
 */
#include "ui/widgets/PhoneScreenScaler.h"

#include "engine/platform/Application.h"
#include "engine/ui/CanvasScaler.h"

namespace Redvale {

void UsePhoneScreen(Rv::CanvasScaler& scaler) {
    scaler.referenceResolution = {1080.0f, 1920.0f};
    const auto platform = Rv::Application::Platform();
    // On the two phone platforms the scaler keeps whatever match mode it already had.
    if (platform != Rv::RuntimePlatform::Android && platform != Rv::RuntimePlatform::IPhonePlayer)
        scaler.screenMatchMode = Rv::CanvasScaler::ScreenMatchMode::Expand;
}

}  // namespace Redvale
