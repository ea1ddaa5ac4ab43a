/*
 * Holds the app's clip names in two fixed tables and turns the first into the audio manager's clip
 * list. MakeShippedConfig loads a clip for each manager row and copies its name and loop flag.
 * Scene clips stay out of that list, so asking the manager for one by name gives an empty handle.
 * The spans returned for both tables refer to static data and stay valid for the whole run.
 */
#include "services/audio/RedvaleAudioClips.h"

#include <array>
#include <string>

#include "engine/audio/AudioClipLibrary.h"

namespace Tenvar {
namespace {

// Rows without a flag play once. The array takes its size from the rows, so adding one needs no
// count changed. Names must be unique, because the lookup stops at the first match and a repeated
// row would never be reached.
constexpr std::array kManagerClips{
    // interface
    ShippedClip{"Click"},
    ShippedClip{"ViewShow"},
    ShippedClip{"ViewHide"},
    ShippedClip{"ViewScroll", true},
    ShippedClip{"ViewScrollTick"},
    ShippedClip{"NotifyUI"},
    ShippedClip{"MissionSuccessUI"},
    // lander game, also the failure jingle of the other games
    ShippedClip{"LanderEndGame"},
    ShippedClip{"LanderEngineBig", true},
    ShippedClip{"LanderEngineSmall", true},
    ShippedClip{"LanderSuccess"},
    ShippedClip{"LanderCrash"},
    // orbit game
    ShippedClip{"SkyreachEngine", true},
    ShippedClip{"SkyreachCrash"},
    // exploration
    ShippedClip{"CameraShutter"},
    // landing sequences; the Landing* names are the ones the landing scene's phases use
    ShippedClip{"OpportunityUnpack"},
    ShippedClip{"OpportunityBounce1"},
    ShippedClip{"OpportunityBounce2"},
    ShippedClip{"OpportunityBounce3"},
    ShippedClip{"OpportunityBounce4"},
    ShippedClip{"LandingEntry"},
    ShippedClip{"LandingAmbient", true},
    ShippedClip{"LandingHeatShield"},
    ShippedClip{"LandingParachute"},
    ShippedClip{"LandingSkyCrane"},
    ShippedClip{"LandingTouchdown"},
    ShippedClip{"LandingInteractionBegin"},
    ShippedClip{"LandingInteractionComplete"},
};

constexpr std::array kSceneClips{
    ShippedClip{"RoverMovement", true},   ShippedClip{"RoverCameraMovement", true},
    ShippedClip{"RoverScanning", true},   ShippedClip{"RoverSendingData", true},
    ShippedClip{"HelicopterRotor", true}, ShippedClip{"SoundRecording"},
    ShippedClip{"ExplorerMusic", true},   ShippedClip{"PortalMusicIntro"},
    ShippedClip{"PortalMusicLoop", true}, ShippedClip{"RocketLaunch"},
    ShippedClip{"LandingDrop"},           ShippedClip{"LandingLand"},
    ShippedClip{"LandingRopesBreak"},     ShippedClip{"RotationServo", true},
};

}  // namespace

std::span<const ShippedClip> RedvaleAudioClips::ManagerClips() noexcept {
    return kManagerClips;
}

std::span<const ShippedClip> RedvaleAudioClips::SceneClips() noexcept {
    return kSceneClips;
}

// Each call builds a new list in table order. The row ViewScroll, true becomes an entry named
// ViewScroll with loop set, which Play later copies onto the source.
std::shared_ptr<const AudioSystemConfig> RedvaleAudioClips::MakeShippedConfig() {
    auto config = std::make_shared<AudioSystemConfig>();
    for (const ShippedClip& c : kManagerClips)
        config->clips.push_back(
            {std::string(c.name), Rv::AudioClipLibrary::Load(c.name), AudioSourceType::s2d, c.loop});
    return config;
}

}  // namespace Tenvar
