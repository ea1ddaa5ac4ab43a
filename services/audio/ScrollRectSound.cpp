#include "services/audio/ScrollRectSound.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

bool BindScrollRect(ScrollRectSound& sound, Rv::ScrollRect* scroll) {
    if (!scroll) scroll = sound.GetGameObject().GetComponent<Rv::ScrollRect>();
    if (!scroll) return false;
    // A scroll view destroyed first reads as resting: the sound stops and nothing new plays.
    sound._scrollRect = [ref = Rv::Ref<Rv::ScrollRect>(scroll)]() -> ScrollReading {
        Rv::ScrollRect* s = ref.Get();
        if (!s) return {};
        return {s->NormalizedPosition(), s->Velocity()};
    };
    return true;
}

void ScrollRectSound::Start() {
    if (_clipName.empty()) return;
    if (!_scrollRect) (void)BindScrollRect(*this);
    _listening = static_cast<bool>(_scrollRect);
}

void ScrollRectSound::Update() {
    if (!_listening) return;
    if (!_audioSource) {
        _audioSource.Reset();  // released, or handed to someone else after it ended
        return;
    }
    if (glm::length(_scrollRect().velocity) < _velocityTreshold) {
        _audioSource.Stop();
        _audioSource.Reset();
    }
}

// The scroll view reports value changes after the frame's updates; so does this poll.
void ScrollRectSound::LateUpdate() {
    if (!_listening) return;
    const ScrollReading reading = _scrollRect();
    const bool moved = _havePosition && reading.normalizedPosition != _lastPosition;
    _lastPosition = reading.normalizedPosition;
    _havePosition = true;
    if (moved) OnValueChanged(reading);
}

void ScrollRectSound::OnValueChanged(const ScrollReading& reading) {
    if (_audioSource) return;
    if (glm::length(reading.velocity) <= _velocityTreshold) return;
    if (auto* audio = Engine::AppManager::Audio())
        _audioSource = audio->PlaySound2D(_clipName, 1.0f, false, false);
}

void ScrollRectSound::OnDestroy() {
    _listening = false;
    _scrollRect = nullptr;
}

}  // namespace Tenvar
