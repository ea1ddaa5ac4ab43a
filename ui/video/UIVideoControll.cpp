/*
 * Mirrors the video player in a slider, a timer and a play icon, and passes the user's input to
 * VideoPlayerManager. Update polls the time, while the player's prepared and seek events,
 * connected from Show to Hide, refresh the view in between. A slider grab stops the polling until
 * OnNormalizedTimeSet, so the handle does not jump away under the finger.
 */
#include "ui/video/UIVideoControll.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/video/VideoPlayerManager.h"

using Tenvar::VideoPlayerManager;

std::string UIVideoControll::FormatTime(double seconds) {
    // NaN, infinite and negative lengths read "00:00". The upper limit keeps the conversion to an
    // integer in range and the text within the buffer. 65.9 is cut to 65 and reads "01:05".
    const double clamped = std::isfinite(seconds) && seconds > 0.0 ? std::min(seconds, 1e9) : 0.0;
    const auto total = static_cast<long long>(clamped);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", total / 60, total % 60);
    return buffer;
}

void UIVideoControll::Awake() {
    if (Rv::Button* play = _playButton.Get()) _playClick = play->onClick.Subscribe([this] { OnPlayPressed(); });
    if (Rv::Button* background = _backgroundButton.Get())
        _backgroundClick = background->onClick.Subscribe([this] { OnBackgroundPressed(); });
}

// On a visible bar the base only refreshes, yet the hide callback is still replaced. Without an
// animation, completeCallback runs inside the base call, before the new hide callback is stored.
void UIVideoControll::Show(Action hideCallback, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    GetTransform().SetAsLastSibling();
    RefreshPlayIcon();
    RefreshDuration();
    _hideCallback = std::move(hideCallback);
    // Reassigning the connections keeps one subscription however often Show runs.
    if (Rv::VideoPlayer* player = VideoPlayerManager::Player()) {
        _preparedConnection = player->prepareCompleted.Subscribe([this](Rv::VideoPlayer&) {
            RefreshPlayIcon();
            RefreshDuration();
        });
        // Shows the new position at once, without waiting for the next polled frame, and even
        // while polling is blocked.
        _seekConnection = player->seekCompleted.Subscribe([this](Rv::VideoPlayer&) { UpdateView(); });
    }
}

void UIVideoControll::Hide(Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
    _preparedConnection.Disconnect();
    _seekConnection.Disconnect();
}

void UIVideoControll::Update() {
    if (_blockUpdate) return;
    const Rv::VideoPlayer* player = VideoPlayerManager::Player();
    // Every tenth frame is enough for a display in whole seconds: about six updates a second at 60
    // frames per second.
    if (player && player->IsPrepared() && Rv::Time::FrameCount() % 10 == 0) UpdateView();
}

void UIVideoControll::UpdateView() {
    const VideoPlayerManager* manager = VideoPlayerManager::Instance();
    const Rv::VideoPlayer* player = VideoPlayerManager::Player();
    // Set without notification, so following the video is not taken for a change by the user. On a
    // slider from 10 to 50, a normalized time of 0.25 gives 20.
    if (Rv::Slider* slider = _slider.Get(); slider && manager)
        slider->SetValueWithoutNotify(slider->minValue + (slider->maxValue - slider->minValue) * manager->NormalizedTime());
    // The timer is blank until the player is prepared, whereas the duration reads "00:00" without
    // a player.
    _timerString = player && player->IsPrepared() ? FormatTime(player->Time()) : std::string();
    if (Rv::Text* timer = _timerText.Get()) timer->text = _timerString;
}

void UIVideoControll::RefreshPlayIcon() {
    const VideoPlayerManager* manager = VideoPlayerManager::Instance();
    const bool playing = manager && manager->IsPlaying();
    if (Rv::GameObject* pause = _pauseIcon.Get()) pause->SetActive(playing);
    if (Rv::GameObject* play = _playIcon.Get()) play->SetActive(!playing);
}

void UIVideoControll::RefreshDuration() {
    const Rv::VideoPlayer* player = VideoPlayerManager::Player();
    if (Rv::Text* duration = _durationText.Get()) duration->text = FormatTime(player ? player->Length() : 0.0);
}

void UIVideoControll::OnPlayPressed() {
    if (VideoPlayerManager* manager = VideoPlayerManager::Instance()) manager->PauseVideo();
    // The icon is read back from the manager, so it shows the state reported after the call.
    RefreshPlayIcon();
}

void UIVideoControll::OnBackgroundPressed() {
    if (_hideCallback) _hideCallback();
}

void UIVideoControll::OnSeekPressed(int dir) {
    if (VideoPlayerManager* manager = VideoPlayerManager::Instance()) manager->Seek(dir);
}

void UIVideoControll::OnSliderPointerDown(float /*normalizedValue*/) { _blockUpdate = true; }

void UIVideoControll::OnNormalizedTimeSet(float normalizedValue) {
    if (VideoPlayerManager* manager = VideoPlayerManager::Instance()) manager->SetNormalizedTime(normalizedValue);
    // Cleared even without a manager, or Update would stay blocked.
    _blockUpdate = false;
}
