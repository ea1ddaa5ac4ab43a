#pragma once
// Builds the portal's heads-up view below its object: the invitation at the top, the
// description of a location over the spot navigation at the bottom, the list of locations, the
// (hidden) era bar and the full-screen fade on top. Object names are fixed for scripts and tests.
#include "engine/core/GameObject.h"

class GameplayViewMoonPortal;

namespace Tenvar {

struct PortalHudNames {
    static constexpr const char* Invitation = "PortalInvitation";
    static constexpr const char* InvitationText = "PortalInvitationText";
    static constexpr const char* Description = "PortalDescription";
    static constexpr const char* DescriptionText = "PortalDescriptionText";
    static constexpr const char* DescriptionBackground = "PortalDescriptionBackground";
    static constexpr const char* EnviroBar = "PortalEnviroBar";
    static constexpr const char* PresentButton = "PortalPresentButton";
    static constexpr const char* FutureButton = "PortalFutureButton";
    static constexpr const char* Fade = "PortalFade";
    static constexpr const char* FadeText = "PortalFadeText";
};

/// The view on `viewObject` (a full-screen rectangle), with everything it shows below it.
GameplayViewMoonPortal& AddPortalGameplayView(Rv::GameObject& viewObject, int locations);

}  // namespace Tenvar
