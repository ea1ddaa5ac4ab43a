/*
 * Fills one tutorial page from an image name and a video name, runs its video and puts the page
 * away afterwards. Show stores the names and LoadPage brings picture and texts to the widgets;
 * FadeInComplete starts the video, Hide stops it, and FadeOutComplete ends in Cache. The names,
 * the index and the tips flag are shared by these steps and stay set until the next Show replaces
 * them.
 */
#include "timeline/tutorial/TutorialPage.h"

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "services/content/ContentManager.h"
#include "services/localization/LocalizationLabelType.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/video/VideoPlayerManager.h"
#include "timeline/slideshow/SlideshowUIImage.h"
#include "ui/animators/MoveUIElementAnimator.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

using Tenvar::Engine::AppManager;

namespace {

// Compares the squared length, so the limit of 1e-10 means a length of 1e-5: (0, 0) passes, (1, 0)
// does not.
bool NearlyZero(glm::vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

}  // namespace

void TutorialPage::Initialize() {
    UIAnimatedElement::Initialize();
    _moveAnimator = Rv::Ref<MoveUIElementAnimator>(GetGameObject().GetComponent<MoveUIElementAnimator>());
    if (_closeButton) {
        const Rv::Ref<TutorialPage> self(this);
        // The handler tests its reference before the call, so a press that finds the page gone
        // does nothing.
        _closeConnection = _closeButton->onButtonPressed.Subscribe([self] {
            if (self) self->OnClosePressed();
        });
    }
    MarkInitialized();
}

void TutorialPage::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void TutorialPage::Show(const std::string& imageName, const std::string& videoName, int questionIndex,
                        int /*questionLength*/, Action closeClickCallback, Action completeCallback,
                        bool skipAnimation, glm::vec2 fromDir, bool tipsMode) {
    if (!IsInitialized()) Initialize();
    // Set ahead of the base Show, so that an animation started there already finds its direction.
    if (MoveUIElementAnimator* move = _moveAnimator.Get()) move->SetFromPosition(fromDir);
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _closeClickCallback = std::move(closeClickCallback);
    _imageName = imageName;
    _videoName = videoName;
    _pageIndex = questionIndex;
    _tipsMode = tipsMode;
    LoadPage();
}

std::string TutorialPage::ResolveVideoName(const std::string& videoName, bool tipsMode) {
    if (!tipsMode || videoName.empty()) return videoName;
    const Tenvar::ContentManager* content = AppManager::Content();
    if (!content) return videoName;
    // With the video "INTRO" on content page "P1" the sprite looked up is "P1/INTRO_TIP"; the name
    // returned is "INTRO_TIP", without the folder.
    std::string tip = Rv::Str(videoName, "_TIP");
    if (content->GetSprite(Rv::Str(content->CurrentPageID(), "/", tip))) return tip;
    return videoName;
}

std::string TutorialPage::DescriptionKey(std::string key, bool tipsMode) {
    if (!tipsMode) return key;
    // The search goes on behind each replacement, so "TUT_A_TUT" becomes "TIP_A_TIP", while
    // "TUTUT" becomes "TIPUT".
    for (size_t at = key.find("TUT"); at != std::string::npos; at = key.find("TUT", at + 3)) key.replace(at, 3, "TIP");
    return key;
}

void TutorialPage::LoadPage() {
    if (_imageName.empty() && _videoName.empty()) return;  // the texts keep what they held
    if (SlideshowUIImage* image = _image.Get())
        image->Show(_imageName, ResolveVideoName(_videoName, _tipsMode), nullptr, true, glm::vec2(0.0f));
    // The image name wins as the text key. Only the description is looked up under its tips form;
    // the header keeps this key in both modes.
    const std::string key = _imageName.empty() ? _videoName : _imageName;
    const Tenvar::ZarodoRirodozozevoDaduvur* texts = AppManager::Localization();
    if (UIText* description = _descriptionText.Get())
        description->SetText(texts ? texts->GetTutorialPageDesc(DescriptionKey(key, _tipsMode)) : key);
    if (UIText* counter = _counterText.Get()) {
        // Without a localization service the header is built to equal the fallback test below, so
        // the page at index 0 shows "STEP 1".
        const std::string header = texts ? texts->GetTutorialPageHeader(key) : Rv::Str(key, "_HEADER");
        // The localization answers a missing text with its key: such a page shows its step instead.
        if (header == Rv::Str(key, "_HEADER")) {
            const std::string step = texts ? texts->Get(Tenvar::LocalizationLabelType::STEP) : std::string("STEP");
            counter->SetText(Rv::Str(step, " ", _pageIndex + 1));
        } else {
            counter->SetText(header);
        }
    }
}

void TutorialPage::FadeInComplete(Action completeCallback) {
    UIAnimatedElement::FadeInComplete(std::move(completeCallback));
    if (_videoName.empty()) return;
    // The video starts only once the page has slid in.
    if (Tenvar::VideoPlayerManager* video = Tenvar::VideoPlayerManager::Instance())
        video->PlayContentVideo(ResolveVideoName(_videoName, _tipsMode));
    if (SlideshowUIImage* image = _image.Get()) image->SwitchToVideoMode(false, false);
}

void TutorialPage::Hide(Action completeCallback, bool skipAnimation, glm::vec2 fromDir) {
    // A zero direction keeps the position the animator already has; CloseTutorial relies on this
    // when it dismisses a page.
    if (!NearlyZero(fromDir))
        if (MoveUIElementAnimator* move = _moveAnimator.Get()) move->SetFromPosition(fromDir);
    // The player is shared between pages, so it stops here and not after the slide out, when the
    // next page may already be playing.
    if (!_videoName.empty()) {
        if (Tenvar::VideoPlayerManager* video = Tenvar::VideoPlayerManager::Instance()) video->StopVideo();
        if (SlideshowUIImage* image = _image.Get()) image->SwitchToImageMode();
    }
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
}

void TutorialPage::FadeOutComplete(Action completeCallback) {
    // The callback runs before Cache, so the page cannot be spawned again from the pool while the
    // callback is still at work.
    UIElement::Hide();
    if (completeCallback) completeCallback();
    Cache();
}

void TutorialPage::OnClosePressed() {
    if (_closeClickCallback) _closeClickCallback();
}

void TutorialPage::Cache() {
    if (SlideshowUIImage* image = _image.Get()) image->Hide(nullptr, true, glm::vec2(0.0f));
    // Lets go of what the callback captured and keeps a cached page from calling the popup that
    // used it last.
    _closeClickCallback = nullptr;
    GetGameObject().SetActive(false);
    if (Tenvar::PoolSystem::UIPool* pool = Tenvar::PoolSystem::UIPool::Instance())
        pool->Add(*this);
    else
        Rv::Destroy(GetGameObject());  // nowhere to keep it: the next page builds a new one
}
