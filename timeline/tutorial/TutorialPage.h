#pragma once
// One page of a tutorial: a picture or a short looping video, a header (or the step counter) and
// a description. Pages are pooled; a page slides in from a side and out to the other.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/pools/IRenewableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

class MoveUIElementAnimator;
class SlideshowUIImage;
class UIButton;
class UIText;

class TutorialPage : public UIAnimatedElement, public Tenvar::PoolSystem::IRenewableObject {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    // Scene data.
    Rv::Ref<SlideshowUIImage> _image;
    Rv::Ref<UIText> _counterText;
    Rv::Ref<UIText> _descriptionText;
    Rv::Ref<UIButton> _closeButton;  ///< optional; calls OnClosePressed

    void Initialize() override;
    /// Does nothing: a page needs its names.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(const std::string& imageName, const std::string& videoName, int questionIndex,
                      int questionLength, Action closeClickCallback, Action completeCallback, bool skipAnimation,
                      glm::vec2 fromDir, bool tipsMode);
    virtual void Hide(Action completeCallback, bool skipAnimation, glm::vec2 fromDir);
    void FadeInComplete(Action completeCallback) override;
    void FadeOutComplete(Action completeCallback) override;
    void Cache() override;
    void OnClosePressed();

    [[nodiscard]] const std::string& ImageName() const noexcept { return _imageName; }
    [[nodiscard]] const std::string& VideoName() const noexcept { return _videoName; }
    [[nodiscard]] int PageIndex() const noexcept { return _pageIndex; }
    [[nodiscard]] bool TipsMode() const noexcept { return _tipsMode; }
    [[nodiscard]] MoveUIElementAnimator* MoveAnimator() const noexcept { return _moveAnimator.Get(); }

    /// The video a page plays: in tips mode the "_TIP" variant when the catalogue has its picture
    /// under the current page's folder, else the video itself.
    [[nodiscard]] static std::string ResolveVideoName(const std::string& videoName, bool tipsMode);
    /// The description's key: tips read the key with every "TUT" replaced by "TIP".
    [[nodiscard]] static std::string DescriptionKey(std::string key, bool tipsMode);

private:
    void LoadPage();

    std::string _imageName;
    std::string _videoName;
    Action _closeClickCallback;
    int _pageIndex = 0;
    bool _tipsMode = false;
    Rv::Ref<MoveUIElementAnimator> _moveAnimator;
    Rv::ScopedConnection _closeConnection;
};
