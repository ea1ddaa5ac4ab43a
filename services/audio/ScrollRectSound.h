#pragma once
// A sound that plays while a scroll view moves fast and stops when it slows down.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Rv {
class ScrollRect;
}

namespace Tenvar {

/// What the sound needs of its scroll view.
struct ScrollReading {
    glm::vec2 normalizedPosition{0.0f};
    glm::vec2 velocity{0.0f};
};

class ScrollRectSound final : public Rv::Component {
public:
    std::string _clipName;           ///< scene data; empty: no sound
    float _velocityTreshold = 0.0f;  ///< scene data
    /// Reads the scroll view, once per frame; the scene builder wires it (`BindScrollRect`). Left
    /// empty, the first frame binds the scroll view on this object.
    std::function<ScrollReading()> _scrollRect;
    Rv::AudioSourceHandle _audioSource;  ///< the source playing this clip, or empty

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const ScrollReading& reading);

    bool _listening = false;
    bool _havePosition = false;
    glm::vec2 _lastPosition{0.0f};
};

/// Makes `sound` read `scroll` (nullptr: the scroll view on the sound's own object). False when
/// there is no scroll view; the sound is then left as it was.
bool BindScrollRect(ScrollRectSound& sound, Rv::ScrollRect* scroll = nullptr);

}  // namespace Tenvar
