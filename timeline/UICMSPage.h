#pragma once
// A listed element that shows one catalogue page as a stack of pooled fragments, with the
// standard build (gallery, Play, video still, description) and the page's click handlers.
#include <vector>

#include "timeline/slideshow/SlideshowParams.h"
#include "timeline/UICMSElement.h"
#include "timeline/fragments/UIContentElementFragment.h"

namespace Rv {
class RectTransform;
}

class UICMSPage : public UICMSElement {
public:
    using UICMSElement::Show;

    void Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
              bool skipAnimation) override;
    /// The standard build; pages of other kinds replace it.
    virtual void BuildFragments();
    void ThumbnailClick(const Tenvar::CMSPage* content, Rv::RectTransform* callerRect);
    void Cache() override;

    void PlayButtonClick();
    void QuizButtonClick(Rv::RectTransform* callerRect);
    void ImageButtonClick(const SlideshowParams& params);
    void VideoButtonClick(const SlideshowParams& params);

    [[nodiscard]] const Tenvar::CMSPage* Page() const noexcept { return _contentItem; }
    [[nodiscard]] const std::vector<Rv::Ref<UIContentElementFragment>>& Fragments() const noexcept {
        return _fragments;
    }

protected:
    /// A fragment of type F under `parent` (the page when empty), listed among the page's fragments.
    template <class F>
    F* AddFragment(Rv::Transform* parent = nullptr) {
        F* f = Timeline::SpawnFragment<F>(parent ? *parent : GetTransform());
        if (f) _fragments.emplace_back(f);
        return f;
    }
    void RemoveFragment(UIContentElementFragment& fragment);

    const Tenvar::CMSPage* _contentItem = nullptr;
    std::vector<Rv::Ref<UIContentElementFragment>> _fragments;
};
